// Skins.cpp: each skin region painted in the coordinates of its part (around and along), shading
// baked in.
#include "tools/assetgen/Skins.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/BodyParts.h"
#include "tools/assetgen/Characters.h"
#include "tools/assetgen/Colour.h"
#include "tools/assetgen/Figure.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/Noise.h"

// Walks each region's rectangle in the skin layout, turns every texel into a position on its body
// part, and asks the character's shader for the colour there. A shader starts from a base material
// and mixes features over it through masks from 0 to 1, so later layers cover earlier ones.
// Features are placed by angle and distance along the part, while noise is sampled in pixels. All
// seeds are fixed, so the same size gives the same skin.
static const double kPi = 3.14159265358979323846;

// Where a texel lies on its part: around (angle 0 at the front, +-pi at the back), along (0 at the
// part's start, 1 at its end), and its pixel for fine noise.
struct SurfacePoint
{
    // Index in the skin layout; the shaders compare it with the kRegion values.
    int region;
    double angle;
    double along;
    int px, py;
};

typedef CColour (*Shader)(const SurfacePoint& p);

// 1 inside a soft round spot of the given radius around (angle, along), 0 outside.
static double Spot(const SurfacePoint& p, double angle, double along, double radius)
{
    // The factor 0.45 brings radians closer to the scale of along: a radius of 0.05 reaches 0.05
    // along but about 0.11 radians around. The angle difference does not wrap at the back, so
    // spots belong away from +-pi.
    double da = (p.angle - angle) * 0.45, dv = p.along - along;
    double d = std::sqrt(da * da + dv * dv) / radius;
    return d >= 1.0 ? 0.0 : 1.0 - d * d;
}

// 1 within `half` of the value `centre`, fading over `soft`.
static double Band(double x, double centre, double half, double soft)
{
    double d = std::fabs(x - centre) - half;
    // The fade lies outside `half`: centre 0.82, half 0.07 and soft 0.02 give 1 from 0.75 to 0.89
    // and 0 beyond 0.73 and 0.91. Testing d <= 0 and d >= soft first means a zero soft never
    // divides.
    return d <= 0.0 ? 1.0 : d >= soft ? 0.0 : 1.0 - d / soft;
}

static double Grain(const SurfacePoint& p, double scale, uint32_t seed)
{
    // `scale` is the size of a noise cell in texels, so a larger value gives coarser grain.
    return PeriodicNoise2(p.px / scale, p.py / scale, 4096, seed);
}

// Light from the front, a little from above; darker toward the back and at the joints.
static double Shade(const SurfacePoint& p)
{
    // Brightest at 0.35 radians to one side of the front, where it is 1.0, and down to 0.36 on the
    // opposite side.
    double around = 0.68 + 0.32 * std::cos(p.angle - 0.35);
    // The factor is 0.82 at either end and 1.0 in the middle. The clamp matters for the border
    // texels PaintSkin adds, whose along falls slightly outside 0 to 1.
    double ends = 0.82 + 0.18 * std::sin(kPi * std::fmin(1.0, std::fmax(0.0, p.along)));
    return around * ends;
}

static CColour Camouflage(const SurfacePoint& p)
{
    double n = PeriodicFbm2(p.px / 14.0, p.py / 14.0, 64, 3, 7u);
    // Two thresholds cut the smooth noise into flat patches with hard edges. The middle colour
    // takes the values between them, so it tends to run as a strip between the other two.
    CColour c = n < 0.42   ? CColour(0.20, 0.26, 0.14)
                : n < 0.58 ? CColour(0.36, 0.40, 0.23)
                           : CColour(0.40, 0.31, 0.20);
    return c * (0.9 + 0.2 * Grain(p, 1.5, 9u));
}

static CColour Metal(const SurfacePoint& p, double tint)
{
    // Tint 0 gives a bluish steel (0.46, 0.50, 0.56); tint 1 gives a nearly neutral one (0.51,
    // 0.50, 0.50).
    CColour steel(0.46 + 0.05 * tint, 0.50, 0.56 - 0.06 * tint);
    return steel * (0.85 + 0.3 * Grain(p, 3.0, 13u));
}

// Returns the colour without Shade, which SoldierShader applies. The order counts: hair goes over
// the skin and the helmet then covers the upper part of both.
static CColour SoldierHead(const SurfacePoint& p)
{
    CColour skin(0.86, 0.66, 0.52);
    skin = skin * (0.95 + 0.1 * Grain(p, 2.0, 17u));
    double a = std::fabs(p.angle);
    CColour c = skin;
    c = c.Mix(CColour(0.52, 0.30, 0.24),
              Band(p.along, 0.355, 0.012, 0.02) * Band(a, 0.0, 0.28, 0.08)); // mouth
    c = c *
        (1.0 - 0.18 * Band(a, 0.16, 0.04, 0.08) * Band(p.along, 0.47, 0.06, 0.04)); // nose sides
    for (int s = -1; s <= 1; s += 2)
    {
        // White first, then the smaller iris and the brow; s mirrors them to either side of the
        // front.
        c = c.Mix(CColour(0.95, 0.95, 0.92), Spot(p, 0.4 * s, 0.575, 0.05));
        c = c.Mix(CColour(0.15, 0.22, 0.30), Spot(p, 0.4 * s, 0.575, 0.028));
        c = c.Mix(CColour(0.25, 0.17, 0.10),
                  Band(p.along, 0.63, 0.012, 0.015) * Band(p.angle, 0.4 * s, 0.14, 0.05));
    }
    c = c.Mix(CColour(0.22, 0.15, 0.09), (p.along > 0.5 && a > 1.5) ? 1.0 : 0.0); // cropped hair
    // The comparison counts as 0 or 1, so the helmet's edge sits at 0.69 around the face and at
    // 0.79 behind an angle of 1.6. The rim below uses the same step to follow it.
    double helmet = p.along > 0.69 + 0.1 * (a > 1.6) - 0.0 ? 1.0 : 0.0;
    CColour shell = CColour(0.27, 0.32, 0.19) * (0.9 + 0.2 * Grain(p, 4.0, 19u));
    shell = shell * (1.0 - 0.4 * Band(p.along, 0.71 + 0.1 * (a > 1.6), 0.008, 0.02)); // rim
    c = c.Mix(shell, helmet);
    c = c.Mix(CColour(0.27, 0.32, 0.19) * 0.8, (p.along < 0.16 && a > 1.8) ? 1.0 : 0.0); // collar
    return c;
}

static CColour SoldierChest(const SurfacePoint& p)
{
    CColour c = Camouflage(p);
    double a = std::fabs(p.angle);
    bool vest = p.along > 0.12 && p.along < 0.9;
    if (vest)
    {
        CColour plate = Metal(p, 0.0);
        // Six rows over the full length: the fraction is 0 at each row's edge, for example at
        // along 0.5, where the plate darkens to 0.7 of its brightness.
        double seams = Band(std::fmod(p.along * 6.0, 1.0), 0.5, 0.44, 0.04);
        plate = plate * (0.7 + 0.3 * seams);
        // Rivets sit low in each row, a third of a radian apart, mirrored left and right because
        // `a` is the absolute angle.
        double rivet = Band(std::fmod(p.along * 6.0, 1.0), 0.12, 0.03, 0.02) *
                       Band(std::fmod(a * 3.0, 1.0), 0.5, 0.06, 0.04);
        plate = plate.Mix(CColour(0.75, 0.76, 0.78), rivet);
        // Plates cover front and back but leave 1.3 to 2.2 open at the sides, where the strap
        // centred on 1.75 is painted next.
        c = c.Mix(plate, a < 1.3 || a > 2.2 ? 1.0 : 0.0);
        c = c.Mix(CColour(0.24, 0.18, 0.11), Band(a, 1.75, 0.12, 0.05)); // side straps
    }
    c = c.Mix(CColour(0.18, 0.20, 0.14), p.along > 0.93 ? 1.0 : 0.0);
    return c * Shade(p);
}

static CColour SoldierPelvis(const SurfacePoint& p)
{
    CColour c = Camouflage(p);
    double belt = Band(p.along, 0.82, 0.07, 0.02);
    c = c.Mix(CColour(0.23, 0.16, 0.09), belt);
    // Multiplying by the belt mask keeps the buckle within the belt's height.
    c = c.Mix(CColour(0.78, 0.68, 0.30), belt * Band(p.angle, 0.0, 0.22, 0.05));
    c = c.Mix(CColour(0.28, 0.22, 0.13),
              Band(p.along, 0.6, 0.1, 0.02) * Band(std::fabs(p.angle), 1.3, 0.25, 0.05));
    return c * Shade(p);
}

// Fatigues are the base for every limb; the hand and foot cases replace them outright. Shade is
// applied once at the end, so the cases must return unshaded colour through `c`.
static CColour SoldierLimb(const SurfacePoint& p)
{
    CColour c = Camouflage(p);
    double a = std::fabs(p.angle);
    switch (p.region)
    {
    case kRegionUpperArm:
        c = c.Mix(Metal(p, 0.0), p.along < 0.28 ? 1.0 : 0.0);
        c = c * (1.0 - 0.35 * Band(p.along, 0.28, 0.01, 0.02));
        break;
    case kRegionForearm:
        c = c.Mix(CColour(0.2, 0.17, 0.14), p.along > 0.82 ? 1.0 : 0.0);
        break;
    case kRegionHand:
        c = CColour(0.22, 0.18, 0.15) * (0.9 + 0.2 * Grain(p, 2.0, 29u));
        break;
    case kRegionThigh:
        c = c.Mix(CColour(0.26, 0.22, 0.15),
                  Band(p.along, 0.45, 0.1, 0.02) * Band(a, 1.5, 0.3, 0.05)); // pocket
        c = c.Mix(Metal(p, 0.2), p.along > 0.86 && a < 1.1 ? 1.0 : 0.0);     // knee pad
        break;
    case kRegionShin:
    {
        CColour boot = CColour(0.17, 0.13, 0.10) * (0.9 + 0.2 * Grain(p, 2.0, 31u));
        // Laces repeat every twelfth of the shin and show only near the front. They are mixed into
        // the boot before the boot is laid on, so none appear above its top at 0.55.
        boot = boot.Mix(CColour(0.35, 0.30, 0.22),
                        Band(std::fmod(p.along * 12.0, 1.0), 0.5, 0.1, 0.1) *
                            Band(a, 0.0, 0.18, 0.05));
        c = c.Mix(boot, p.along > 0.55 ? 1.0 : 0.0);
        break;
    }
    case kRegionFoot:
        c = CColour(0.17, 0.13, 0.10) * (0.9 + 0.2 * Grain(p, 2.0, 31u));
        c = c.Mix(CColour(0.07, 0.06, 0.05), a > 2.3 ? 1.0 : 0.0); // sole
        break;
    default:
        break;
    }
    return c * Shade(p);
}

static CColour SoldierShader(const SurfacePoint& p)
{
    switch (p.region)
    {
    case kRegionHead:
        // The head is shaded here because SoldierHead leaves it out; the other painters shade
        // themselves, and doing it again would darken them twice.
        return SoldierHead(p) * Shade(p);
    case kRegionChest:
        return SoldierChest(p);
    case kRegionPelvis:
        return SoldierPelvis(p);
    default:
        return SoldierLimb(p);
    }
}

static CColour Hide(const SurfacePoint& p)
{
    double mottle = PeriodicFbm2(p.px / 10.0, p.py / 10.0, 64, 4, 71u);
    // The stretch maps 0 to 1 onto -0.2 to 1.2, raising contrast around 0.5: a mottle of 0.3
    // becomes 0.22.
    CColour c = CColour(0.30, 0.38, 0.17).Mix(CColour(0.50, 0.52, 0.27), mottle * 1.4 - 0.2);
    double warts = PeriodicNoise2(p.px / 2.5, p.py / 2.5, 4096, 73u);
    // Only noise peaks count: above 0.88 the hide darkens by the full 30 percent, and below 0.82
    // not at all.
    c = c * (1.0 - 0.3 * Band(warts, 1.0, 0.12, 0.06));
    return c * (0.92 + 0.16 * Grain(p, 1.2, 79u));
}

static CColour Leather(const SurfacePoint& p)
{
    return CColour(0.36, 0.23, 0.12) * (0.85 + 0.25 * Grain(p, 2.5, 83u));
}

static CColour BruteHead(const SurfacePoint& p)
{
    CColour c = Hide(p);
    double a = std::fabs(p.angle);
    c = c * (1.0 -
             0.35 * Band(p.along, 0.66, 0.025, 0.03) * Band(a, 0.0, 0.9, 0.2)); // brow ridge shadow
    for (int s = -1; s <= 1; s += 2)
    {
        c = c.Mix(CColour(0.95, 0.80, 0.15), Spot(p, 0.38 * s, 0.6, 0.05));
        c = c.Mix(CColour(0.6, 0.05, 0.02), Spot(p, 0.38 * s, 0.6, 0.022));
    }
    double mouth = Band(p.along, 0.36, 0.02, 0.02) * Band(a, 0.0, 0.65, 0.1);
    c = c.Mix(CColour(0.15, 0.06, 0.04), mouth);
    // Tusks come after the mouth because they start at its height and must cover it.
    for (int s = -1; s <= 1; s += 2)
        c = c.Mix(CColour(0.92, 0.88, 0.72),
                  Band(p.angle, 0.42 * s, 0.06, 0.03) * Band(p.along, 0.41, 0.05, 0.02));
    c = c * (1.0 - 0.2 * Band(a, 0.13, 0.04, 0.06) * Band(p.along, 0.48, 0.06, 0.04)); // nostrils
    c = c.Mix(CColour(0.08, 0.07, 0.05), p.along > 0.9 && a > 1.2 ? 1.0 : 0.0); // black top knot
    return c * Shade(p);
}

static CColour Rivets(const SurfacePoint& p, CColour c, double rows)
{
    // Rivets lie at the middle of each row and every 0.4 radians around, starting at 0.2. With 2
    // rows the first is at along 0.25, which falls inside the upper arm's metal band.
    double r = Band(std::fmod(p.along * rows, 1.0), 0.5, 0.04, 0.04) *
               Band(std::fmod(std::fabs(p.angle) * 2.5, 1.0), 0.5, 0.05, 0.04);
    return c.Mix(CColour(0.8, 0.78, 0.7), r);
}

static CColour BruteChest(const SurfacePoint& p)
{
    CColour c = Hide(p);
    double a = std::fabs(p.angle);
    c = c *
        (1.0 - 0.25 * Band(p.along, 0.6, 0.01, 0.05) * Band(a, 0.0, 1.0, 0.2)); // under the chest
    c = c * (1.0 - 0.2 * Band(a, 0.0, 0.02, 0.06) * (p.along > 0.35 ? 1.0 : 0.0)); // breastbone
    // The strap's centre moves with height, from -1.2 radians at the start through 0 halfway to
    // 1.2 at the end, which makes it diagonal.
    double strap = Band(p.angle, 2.4 * (p.along - 0.5), 0.12, 0.04);
    c = c.Mix(Leather(p), strap);
    c = c.Mix(CColour(0.7, 0.7, 0.65),
              strap * Band(std::fmod(p.along * 10.0, 1.0), 0.5, 0.06, 0.05));
    // Laid on last, the plate hides the upper end of the strap.
    double plate = p.along > 0.72 && p.angle > -0.4 ? 1.0 : 0.0;
    c = c.Mix(Rivets(p, Metal(p, 1.0) * (0.8 + 0.2 * Band(p.along, 0.86, 0.1, 0.05)), 8.0), plate);
    return c * Shade(p);
}

static CColour BrutePelvis(const SurfacePoint& p)
{
    CColour c = Hide(p);
    // Adding 10 keeps the value positive, about 0.58 at -pi, since fmod of a negative number would
    // be negative and break the pleats at the back.
    CColour cloth =
        Leather(p) * (0.8 + 0.25 * Band(std::fmod(p.angle * 3.0 + 10.0, 1.0), 0.5, 0.4, 0.1));
    c = c.Mix(cloth, p.along > 0.12 ? 1.0 : 0.0);
    double belt = Band(p.along, 0.84, 0.08, 0.02);
    c = c.Mix(Rivets(p, CColour(0.2, 0.13, 0.07), 1.0), belt);
    c = c.Mix(Metal(p, 1.0), belt * Band(p.angle, 0.0, 0.3, 0.05));
    return c * Shade(p);
}

static CColour BruteLimb(const SurfacePoint& p)
{
    CColour c = Hide(p);
    switch (p.region)
    {
    case kRegionUpperArm:
        c = c.Mix(Rivets(p, Metal(p, 1.0), 2.0), Band(p.along, 0.22, 0.08, 0.02));
        break;
    case kRegionForearm:
    {
        // The angle term tilts the wraps into a spiral. Where they show, past 0.45, the sum is
        // above 2, so fmod gets no negative input.
        double wraps = Band(std::fmod(p.along * 7.0 + 0.3 * p.angle, 1.0), 0.5, 0.36, 0.08);
        c = c.Mix(Leather(p) * (0.75 + 0.25 * wraps), p.along > 0.45 ? 1.0 : 0.0);
        break;
    }
    case kRegionHand:
        c = c * 0.8;
        c = c.Mix(CColour(0.85, 0.82, 0.7), p.along > 0.9 ? 1.0 : 0.0); // claws
        break;
    case kRegionThigh:
        c = c.Mix(Leather(p) * 0.8, p.along < 0.3 ? 1.0 : 0.0);
        break;
    case kRegionShin:
    {
        double wraps = Band(std::fmod(p.along * 8.0 - 0.3 * p.angle, 1.0), 0.5, 0.36, 0.08);
        c = c.Mix(CColour(0.42, 0.35, 0.24) * (0.75 + 0.25 * wraps),
                  p.along > 0.55 && p.along < 0.95 ? 1.0 : 0.0);
        break;
    }
    case kRegionFoot:
        c = c * 0.85;
        c = c.Mix(CColour(0.8, 0.76, 0.62), p.along > 0.92 ? 1.0 : 0.0); // toenails
        break;
    default:
        break;
    }
    return c * Shade(p);
}

// Each painter called here already applies Shade, so its colour is passed on unchanged.
static CColour BruteShader(const SurfacePoint& p)
{
    switch (p.region)
    {
    case kRegionHead:
        return BruteHead(p);
    case kRegionChest:
        return BruteChest(p);
    case kRegionPelvis:
        return BrutePelvis(p);
    default:
        return BruteLimb(p);
    }
}

// Fills the whole skin with a dim base, then paints every region of the layout with the shader.
static CImage PaintSkin(int width, int height, Shader shader, const CColour& base)
{
    CImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, base.r, base.g, base.b);
    std::vector<CFigure::Region> layout = SkinLayout();
    // The region number doubles as the index into the layout, so the layout must hold its entries
    // in the order of the kRegion values.
    for (int r = 0; r < kRegionCount; ++r)
    {
        int x0, y0, x1, y1;
        CFigure::RegionPixels(layout[r], width, height, &x0, &y0, &x1, &y1);
        // One extra texel around the region keeps linear filtering at its edges in the right
        // colour.
        for (int y = y0 - 1; y <= y1; ++y)
            for (int x = x0 - 1; x <= x1; ++x)
            {
                // The border of a region at the image's edge falls outside the image. Regions also
                // need a gap between them, or a later one's border paints over an earlier one's
                // edge.
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                SurfacePoint p;
                p.region = r;
                // Half a texel is added to sample at centres: in a region 64 texels wide, the
                // first has u 0.0078 and angle -3.09, while the border texel before it has angle
                // -3.19. A region must be at least one texel wide and high, or this divides by
                // zero.
                double u = (x + 0.5 - x0) / (x1 - x0);
                p.angle = 2.0 * kPi * u - kPi;
                p.along = (y + 0.5 - y0) / (y1 - y0);
                p.px = x;
                p.py = y;
                CColour c = shader(p);
                image.Set(x, y, c.r, c.g, c.b);
            }
    }
    return image;
}

// Features scale with the size given, but noise is measured in texels, so a larger skin shows
// smaller camouflage patches relative to the body.
CImage PaintSoldierSkin(int width, int height)
{
    return PaintSkin(width, height, SoldierShader, CColour(0.25, 0.28, 0.18));
}

CImage PaintBruteSkin(int width, int height)
{
    return PaintSkin(width, height, BruteShader, CColour(0.3, 0.34, 0.18));
}
