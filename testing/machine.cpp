#include "testing/machine.h"

#include "platform/machine/power.h"

namespace qv::test {

PoweredMachine::PoweredMachine(std::string_view configuration)
{
    machine::useConfiguration(scratch_.write("machine.ini", configuration));
    problems_ = machine::powerOn();
}

PoweredMachine::~PoweredMachine()
{
    machine::powerOff();
    machine::useConfiguration("");
}

} // namespace qv::test
