// Paints the example images into the current directory, and shows how a program writes a file with TOVIFF.

#include "common/pixel.h"
#include "formats/library/toviff.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 256;

// Default-constructed, so each run draws the same numbers. The scatters, the specks and the grain
// share this one sequence: an added or removed draw, or another painting order, shifts whatever is
// drawn after it.
std::minstd_rand generator;

double randomBetween(double lowest, double highest)
{
    return std::lerp(lowest, highest, static_cast<double>(generator()) / std::minstd_rand::max());
}

uint8_t byteOf(double level)
{
    return static_cast<uint8_t>(std::lround(std::clamp(level, 0.0, 255.0)));
}

struct Disc {
    double x, y, radius;

    double distanceTo(double px, double py) const { return std::hypot(px - x, py - y); }
    /// 1 inside and 0 outside, with a soft edge.
    double coverage(double px, double py, double softness = 1.5) const
    {
        // With radius 10 and the default softness, distance 9.25 gives 1, distance 10 gives 0.5
        // and distance 10.75 gives 0.
        return std::clamp((radius - distanceTo(px, py)) / softness + 0.5, 0.0, 1.0);
    }
};

/// No two come nearer than `gap`, which may be negative.
std::vector<Disc> scatter(size_t count, double smallest, double largest, double gap)
{
    std::vector<Disc> discs;
    // A rejected disc is drawn again, so `count` discs of these sizes must fit into the picture at
    // this gap, or the loop does not end.
    while (discs.size() < count) {
        const Disc disc{randomBetween(10, kWidth - 10), randomBetween(10, kHeight - 10),
                        randomBetween(smallest, largest)};
        const auto isTooNear = [&](const Disc& other) {
            return other.distanceTo(disc.x, disc.y) < other.radius + disc.radius + gap;
        };
        if (std::ranges::none_of(discs, isTooNear))
            discs.push_back(disc);
    }
    return discs;
}

/// Touching cells under uneven light, with grain and specks.
uint8_t cellsAt(int x, int y)
{
    static const std::vector<Disc> cells = scatter(60, 10, 17, -5);
    double body = 0;
    // The larger value wins instead of a sum, which leaves a darker valley between touching cells:
    // 95 at a centre, 83 ten pixels away.
    for (const Disc& cell : cells)
        body = std::max(body, cell.coverage(x, y) * (95 - 1.2 * cell.distanceTo(x, y)));
    if (randomBetween(0, 1) < 0.01)
        return 255;
    // The ground rises from 20 at the top left to about 141 at the bottom right, while a cell's
    // centre at the top left reaches only about 115. One threshold for the whole picture therefore
    // cannot part cells from ground.
    return byteOf(20 + 0.25 * x + 0.1 * y + body + randomBetween(-7, 7));
}

/// Glossy beads of four colours on a pale cloth.
Rgb beadsAt(int x, int y)
{
    static const std::vector<Disc> beads = scatter(42, 13, 21, 3);
    constexpr std::array<Rgb, 4> kColours{{{214, 48, 44}, {52, 158, 72}, {48, 96, 206}, {240, 190, 40}}};

    double cloth = 1;
    // Shadows lie 3 to the right and 4 down and multiply: two full ones leave 0.75 * 0.75 = 0.5625
    // of the cloth.
    for (const Disc& bead : beads)
        cloth *= 1 - 0.25 * bead.coverage(x - 3, y - 4, 8);
    std::array levels{232 * cloth, 226 * cloth, 214 * cloth};
    for (size_t i = 0; i < beads.size(); ++i) {
        const Disc& bead = beads[i];
        // Distance in radii from a highlight that sits a third of the radius to the left of and
        // above the centre.
        const double fromLight = bead.distanceTo(x + bead.radius / 3, y + bead.radius / 3) / bead.radius;
        const Rgb colour = kColours.at(i % kColours.size());
        const std::array own{colour.red, colour.green, colour.blue};
        for (size_t channel = 0; channel < levels.size(); ++channel) {
            const double lit =
                own[channel] * (1.05 - 0.3 * fromLight) + 150 * std::exp(-30 * fromLight * fromLight);
            levels[channel] = std::lerp(levels[channel], lit, bead.coverage(x, y));
        }
    }
    return {byteOf(levels[0]), byteOf(levels[1]), byteOf(levels[2])};
}

/// The beads in gray, behind stripes of 24 cycles across and 16 down in 256 pixels.
uint8_t stripesAt(int x, int y)
{
    const double wave = std::sin(2 * std::numbers::pi * (24 * x + 16 * y) / 256);
    return byteOf(30 + 0.7 * qv::grayOf(beadsAt(x, y)) + 28 * wave);
}

template <class Pixel>
bool paint(const char* name, ImageFileDesc file, Pixel (*pixelAt)(int, int))
{
    if (TOVIFFOPEN(&file, name, IFFMODE_WRITE) != IFF_OK)
        return false;
    std::vector<Pixel> line(file.width);
    IffError error = IFF_OK;
    for (int row = 0; row < file.height && error == IFF_OK; ++row) {
        for (int x = 0; x < file.width; ++x)
            line[x] = pixelAt(x, file.lineOrder == IFFORDER_BOTTOMUP ? file.height - 1 - row : row);
        error = TOVIFFWRITE(&file, line.data(), 1);
    }
    // The close stands first, so it also runs after a failed write, and its own failure counts
    // too.
    return TOVIFFCLOSE(&file) == IFF_OK && error == IFF_OK;
}

} // namespace

int main()
{
    if (paint("cells.bmp", {"FMTBMP.DLL", kWidth, kHeight, IFFCL_GRAY, 8}, cellsAt) &&
        paint("beads.tif", {"FMTTIFF.DLL", kWidth, kHeight, IFFCL_RGB, 8, IFFCOMP_LZW}, beadsAt) &&
        paint("stripes.bmp", {"FMTBMP.DLL", kHeight, kHeight, IFFCL_GRAY, 8}, stripesAt))
        return 0;
    std::fputs("The images cannot be written here.\n", stderr);
    return 1;
}
