/*
 * Checks how modules load, unload, share data and find exports and strings, by means of small
 * probe libraries whose effects show from outside. The probes add or delete global atoms as they
 * start, stop or see an unload, and one counts its calls in its own data, so atoms and counters
 * tell which code is still mapped. Atoms and loaded modules outlive a test, so each test has to
 * release its own before it ends.
 */
#include "platform/kernel/atom.h"
#include "platform/kernel/resource.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The counter lives in the loaded copy's data, so an answer of 1 also shows that the copy is
// fresh.
int countCalls(const Library& probe)
{
    return findExport<int16_t()>(probe.get(), "CountCalls")();
}

TEST(Modules, LoadsAreCountedAndTheLastFreeReallyUnloads)
{
    Library first(LoadLibrary("PROBETOP.DLL"));
    // Directory and case do not count, so this is a second reference to the module already loaded.
    Library second(LoadLibrary("C:\\NO\\SUCH\\ProbeTop.dll"));
    ASSERT_TRUE(first);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(GetModuleFileName(first.get()), moduleDirectory() + "probetop.so");
    EXPECT_EQ(countCalls(first), 1);

    first.reset();
    EXPECT_EQ(countCalls(second), 2);
    // Probetop's WEP deletes this atom, so finding it shows that WEP has not run yet.
    EXPECT_TRUE(GlobalFindAtom("running"));

    const HINSTANCE stale = second.get();
    second.reset();
    EXPECT_FALSE(GlobalFindAtom("running"));
    EXPECT_FALSE(GetModuleHandle("PROBEBASE"));
    EXPECT_EQ(GetProcAddress(stale, "COUNTCALLS"), nullptr);
    // Counting from 1 again shows that the data was set up anew rather than left from the earlier
    // load.
    EXPECT_EQ(countCalls(Library(LoadLibrary("probetop"))), 1);
}

/// probebase, which only probetop imports, watches every unload while it is loaded, and no longer once its
/// code is gone: a second round would call into the first copy's unmapped code.
TEST(Modules, AnImportWatchesUnloadsUntilItsCodeIsGone)
{
    const ATOM watch = GlobalAddAtom("watch unloads");
    for (int round = 0; round < 3; ++round) {
        Library(LoadLibrary("PROBETOP.DLL")).reset();
        const ATOM seen = GlobalFindAtom("unload seen");
        EXPECT_TRUE(seen) << "round " << round;
        // GlobalDeleteAtom answers 0 on success. Atoms are counted, so a single delete that
        // removes the name proves that exactly one unload was told.
        EXPECT_FALSE(GlobalDeleteAtom(seen));
        EXPECT_FALSE(GlobalFindAtom("unload seen")) << "round " << round;
    }
    GlobalDeleteAtom(watch);
}

/// How many unloads probebase has told of since the last call.
int unloadsSeen()
{
    int count = 0;
    // Each unload adds one reference, so the deletes needed until the name is gone are the
    // unloads.
    for (; const ATOM seen = GlobalFindAtom("unload seen"); ++count)
        GlobalDeleteAtom(seen);
    return count;
}

/// probepair's probeside binds its mark to probebase's, which keeps probebase mapped after its last free
/// until probeside goes too; probebase watches unloads meanwhile, and its watch goes with its code.
TEST(Modules, AnImportThatAnotherKeepsMappedWatchesUntilItGoes)
{
    const ATOM watch = GlobalAddAtom("watch unloads");
    // The pair has to come first: it brings in probebase ahead of probeside, whose own mark would
    // be 2.
    Library pair(LoadLibrary("PROBEPAIR.DLL"));
    Library side(LoadLibrary("PROBESIDE.DLL"));
    ASSERT_TRUE(pair && side);
    ASSERT_EQ(*findExport<const int*()>(side.get(), "SideMark")(), 1) << "the mark did not bind to probebase";

    pair.reset();
    EXPECT_FALSE(GetModuleHandle("PROBEBASE"));
    // Drops what the pair's unload left, so that the next count covers probeside alone.
    unloadsSeen();
    side.reset();
    EXPECT_GT(unloadsSeen(), 0) << "probebase, still mapped, did not see probeside go";

    // Loaded alone, probeside brings no probebase with it, so nothing watches.
    Library(LoadLibrary("PROBESIDE.DLL")).reset();
    EXPECT_EQ(unloadsSeen(), 0);
    GlobalDeleteAtom(watch);
}

TEST(Modules, AFileTestGoesByTheLoadersMapping)
{
    EXPECT_TRUE(moduleFileExists("PROBETOP.DLL"));
    EXPECT_TRUE(moduleFileExists("C:\\NO\\SUCH\\ProbeTop.drv"));
    EXPECT_FALSE(moduleFileExists("NOSUCH.DLL"));
    EXPECT_FALSE(moduleFileExists(""));
}

TEST(Modules, APrivateCopyHasDataOfItsOwn)
{
    const Library shared(LoadLibrary("PROBETOP.DLL"));
    const Library copy(loadPrivateCopy("PROBETOP.DLL"));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), shared.get());
    EXPECT_EQ(GetModuleFileName(copy.get()), moduleDirectory() + "probetop.so");
    // Separate counters give 1, 1, 2 here; a shared one would give 1, 2, 3.
    EXPECT_EQ(countCalls(shared), 1);
    EXPECT_EQ(countCalls(copy), 1);
    EXPECT_EQ(countCalls(shared), 2);
    EXPECT_FALSE(loadPrivateCopy("NOWHERE.DLL"));
}

TEST(Modules, ExportsAndResourcesAreTheModulesOwn)
{
    const Library top(LoadLibrary("PROBETOP.DLL"));
    const HINSTANCE base = GetModuleHandle("PROBEBASE.DLL");
    // An export of an imported library is not found through its importer.
    EXPECT_EQ(GetProcAddress(top.get(), "BASESTARTED"), nullptr);
    EXPECT_NE(GetProcAddress(base, "BASESTARTED"), nullptr);

    EXPECT_STREQ(LoadString(top.get(), 1), "top");
    EXPECT_STREQ(LoadString(base, 1), "base");
    // Only probetop has a text 2; a missing text is empty, not null.
    EXPECT_STREQ(LoadString(base, 2), "");
    EXPECT_STREQ(LoadString(thisModule(), 1), "");
}

TEST(Modules, AFailedLoadLeavesNothingLoaded)
{
    EXPECT_FALSE(LoadLibrary("NOSUCH.DLL"));

    // Probetop looks for "refuse", so atom names must ignore case. Its LIBMAIN answers 0 after
    // probebase has started, so the failed load has to unload probebase too.
    const ATOM refuse = GlobalAddAtom("REFUSE");
    EXPECT_FALSE(LoadLibrary("PROBETOP.DLL"));
    EXPECT_FALSE(GetModuleHandle("PROBEBASE.DLL"));
    GlobalDeleteAtom(refuse);
}

} // namespace
} // namespace qv::test
