// Motion.cpp: the animation table and the pose functions that drive the skeleton for every
// keyframe.
#include "tools/assetgen/Motion.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/BodyParts.h"

static const double kPi = 3.14159265358979323846;

// Everything a pose function needs: the pose to add to, progress through the animation and the
// figure's heft.
struct Move
{
    CFigure::Pose* pose;
    double q;    // 0 at the first keyframe; cyclic animations reach 1 one step after the last
    double heft; // 0 light, 1 heavy
    double lift; // height above the ground, set by jumps
};

// Adds a turn to a bone. Pitch tips a bone's +z toward +x: positive leans the chest forward and
// swings a hanging limb backward. Roll on a left limb moves it outward; Side() mirrors it for the
// right.
static void Add(Move& m, int bone, double pitch, double roll = 0.0, double yaw = 0.0)
{
    m.pose->turns[bone].pitch += pitch;
    m.pose->turns[bone].roll += roll;
    m.pose->turns[bone].yaw += yaw;
}

// Adds a turn to a limb of one side: the left bone, or its right twin with roll and yaw mirrored.
static void Side(Move& m, int leftBone, bool left, double pitch, double roll = 0.0,
                 double yaw = 0.0)
{
    int bone = left ? leftBone : leftBone + 3;
    Add(m, bone, pitch, left ? roll : -roll, left ? yaw : -yaw);
}

// Value of evenly spaced keys over q in [0, 1], eased between neighbours.
static double Track(double q, const std::vector<double>& keys)
{
    if (q <= 0.0)
        return keys.front();
    if (q >= 1.0)
        return keys.back();
    double x = q * (keys.size() - 1);
    size_t i = static_cast<size_t>(x);
    double f = x - i;
    f = f * f * (3.0 - 2.0 * f);
    return keys[i] + f * (keys[i + 1] - keys[i]);
}

// Rises from 0, holds at 1, falls back to 0 over the animation (for gestures that start and end at
// rest).
static double Envelope(double q)
{
    return Track(q, {0.0, 1.0, 1.0, 1.0, 0.0});
}

// The relaxed stance every animation starts from; a heavy figure stoops with bent knees and wide
// arms.
static void Stance(Move& m)
{
    double h = m.heft;
    Add(m, kChest, 14.0 * h);
    Add(m, kHead, -14.0 * h);
    for (int s = 0; s < 2; ++s)
    {
        bool left = s == 0;
        Side(m, kUpperArmL, left, -4.0 - 6.0 * h, 5.0 + 6.0 * h);
        Side(m, kForearmL, left, -12.0 - 12.0 * h);
        Side(m, kThighL, left, -10.0 * h, 2.0 + 2.0 * h);
        Side(m, kShinL, left, 18.0 * h);
        Side(m, kFootL, left, -8.0 * h, -2.0 - 2.0 * h);
    }
}

// A deep crouch on both legs with the chest bent forward.
static void Crouch(Move& m)
{
    Add(m, kChest, 22.0);
    Add(m, kHead, -22.0);
    for (int s = 0; s < 2; ++s)
    {
        bool left = s == 0;
        Side(m, kThighL, left, -70.0, 6.0);
        Side(m, kShinL, left, 110.0);
        Side(m, kFootL, left, -40.0, -6.0);
        Side(m, kUpperArmL, left, -30.0, 4.0);
        Side(m, kForearmL, left, -40.0);
    }
}

static void Stand(Move& m)
{
    double breath = std::sin(4.0 * kPi * m.q);
    double sway = std::sin(2.0 * kPi * m.q);
    Add(m, kChest, -1.5 * breath, 0.0, 2.0 * sway);
    Add(m, kHead, 1.5 * breath, 0.0, -4.0 * sway);
    Add(m, kPelvis, 0.0, 1.5 * sway);
    for (int s = 0; s < 2; ++s)
    {
        bool left = s == 0;
        Side(m, kUpperArmL, left, 1.5 * breath, 2.0 + 2.0 * breath);
        Side(m, kForearmL, left, -3.0 * breath);
        Side(m, kThighL, left, 0.0, -1.5 * sway * (left ? 1 : -1));
    }
}

// One stride per cycle: legs swing in opposition, arms against the legs, the chest counter-turning.
static void Run(Move& m)
{
    double h = m.heft;
    double p = 2.0 * kPi * m.q;
    Add(m, kChest, 12.0 + 6.0 * h, 0.0, 10.0 * std::sin(p));
    Add(m, kHead, -10.0 - 4.0 * h, 0.0, -6.0 * std::sin(p));
    Add(m, kPelvis, 0.0, 3.0 * h * std::sin(p), -7.0 * std::sin(p));
    for (int s = 0; s < 2; ++s)
    {
        bool left = s == 0;
        double phase = left ? p : p + kPi;
        double thigh = -(38.0 - 10.0 * h) * std::sin(phase) - 8.0;
        double knee = 20.0 + 65.0 * std::fmax(0.0, std::cos(phase));
        Side(m, kThighL, left, thigh);
        Side(m, kShinL, left, knee);
        Side(m, kFootL, left, -0.8 * (thigh + knee));
        Side(m, kUpperArmL, left, (34.0 - 12.0 * h) * std::sin(phase), 6.0 + 8.0 * h);
        Side(m, kForearmL, left, -70.0 + 20.0 * h - 15.0 * std::cos(phase));
    }
    m.lift = 1.2 * (0.5 - 0.5 * std::cos(2.0 * p));
}

// An overhead blow with the right arm, the left arm guarding, the right foot back.
static void Attack(Move& m)
{
    double q = m.q;
    Add(m, kChest, Track(q, {0, -6, -8, 16, 10, 0}), 0.0, Track(q, {0, -22, -25, 18, 10, 0}));
    Side(m, kUpperArmL, false, Track(q, {-30, -150, -165, -60, -40, -30}),
         Track(q, {5, 10, 10, 5, 5, 5}));
    Side(m, kForearmL, false, Track(q, {-40, -70, -80, -10, -20, -40}));
    Side(m, kUpperArmL, true, -45.0, 12.0);
    Side(m, kForearmL, true, -85.0);
    Side(m, kThighL, true, -22.0, 4.0);
    Side(m, kShinL, true, 18.0);
    Side(m, kFootL, true, 4.0);
    Side(m, kThighL, false, 16.0, 4.0);
    Side(m, kShinL, false, 12.0);
    Side(m, kFootL, false, -28.0);
}

// Flinches: 1 thrown back, 2 twisted aside, 3 doubled over.
static void Pain(Move& m, int kind)
{
    double e = std::sin(kPi * m.q);
    if (kind == 1)
    {
        Add(m, kChest, -18.0 * e);
        Add(m, kHead, -14.0 * e);
        Side(m, kUpperArmL, true, -20.0 * e, 28.0 * e);
        Side(m, kUpperArmL, false, -20.0 * e, 28.0 * e);
    }
    else if (kind == 2)
    {
        Add(m, kChest, 4.0 * e, 12.0 * e, 28.0 * e);
        Add(m, kHead, 0.0, 14.0 * e, 10.0 * e);
        Side(m, kUpperArmL, true, -40.0 * e, 10.0 * e);
        Side(m, kForearmL, true, -60.0 * e);
    }
    else
    {
        Add(m, kChest, 30.0 * e);
        Add(m, kHead, -10.0 * e);
        for (int s = 0; s < 2; ++s)
        {
            Side(m, kUpperArmL, s == 0, -35.0 * e, -6.0 * e);
            Side(m, kForearmL, s == 0, -70.0 * e);
            Side(m, kThighL, s == 0, -15.0 * e);
            Side(m, kShinL, s == 0, 28.0 * e);
            Side(m, kFootL, s == 0, -13.0 * e);
        }
    }
}

// Crouch, spring up with the arms thrown high, tuck in the air, land.
static void Jump(Move& m)
{
    double q = m.q;
    double knee = Track(q, {20, 60, 0, 70, 45, 5});
    double arms = Track(q, {-10, 30, -160, -70, -30, -5});
    Add(m, kChest, Track(q, {5, 25, -5, 15, 15, 0}));
    for (int s = 0; s < 2; ++s)
    {
        bool left = s == 0;
        Side(m, kThighL, left, -0.55 * knee);
        Side(m, kShinL, left, knee);
        Side(m, kFootL, left, -0.45 * knee + Track(q, {0, 0, 25, 10, 0, 0}));
        Side(m, kUpperArmL, left, arms, 10.0);
        Side(m, kForearmL, left, -20.0);
    }
    m.lift = Track(q, {0, 0, 6, 11, 3, 0});
}

// A rude shake of the raised right fist.
static void Flip(Move& m)
{
    double e = Envelope(m.q);
    double shake = std::sin(6.0 * kPi * m.q);
    Side(m, kUpperArmL, false, -75.0 * e, 10.0 * e);
    Side(m, kForearmL, false, (-80.0 - 15.0 * shake) * e);
    Add(m, kChest, -6.0 * e, 0.0, -12.0 * e);
    Add(m, kHead, 6.0 * e * shake);
}

// The right hand raised to the brow.
static void Salute(Move& m)
{
    double e = Envelope(m.q);
    Side(m, kUpperArmL, false, -45.0 * e, 62.0 * e);
    Side(m, kForearmL, false, -128.0 * e, 0.0, 20.0 * e);
    Add(m, kChest, -4.0 * e);
    Add(m, kHead, -4.0 * e);
}

// Arms spread wide, chest thrust out, hands beckoning.
static void Taunt(Move& m)
{
    double e = Envelope(m.q);
    double beckon = std::sin(8.0 * kPi * m.q);
    Add(m, kChest, -10.0 * e, 0.0, 8.0 * e * std::sin(2.0 * kPi * m.q));
    Add(m, kHead, -12.0 * e);
    for (int s = 0; s < 2; ++s)
    {
        Side(m, kUpperArmL, s == 0, -20.0 * e, 65.0 * e);
        Side(m, kForearmL, s == 0, (-60.0 - 30.0 * beckon) * e);
    }
}

// The right arm raised high, the forearm waving side to side.
static void Wave(Move& m)
{
    double e = Envelope(m.q);
    Side(m, kUpperArmL, false, -10.0 * e, 150.0 * e);
    Side(m, kForearmL, false, 0.0, 28.0 * e * std::sin(6.0 * kPi * m.q));
    Add(m, kChest, 0.0, -4.0 * e);
    Add(m, kHead, -5.0 * e, 6.0 * e);
}

// The right arm held straight out ahead.
static void Point(Move& m)
{
    double e = Envelope(m.q);
    Side(m, kUpperArmL, false, -85.0 * e, 4.0 * e);
    Side(m, kForearmL, false, 8.0 * e);
    Add(m, kChest, 0.0, 0.0, -14.0 * e);
    Add(m, kHead, 4.0 * e, 0.0, 10.0 * e);
}

static void CrouchStand(Move& m)
{
    Crouch(m);
    double breath = std::sin(4.0 * kPi * m.q);
    Add(m, kChest, -2.0 * breath);
    Add(m, kHead, 2.0 * breath, 0.0, 5.0 * std::sin(2.0 * kPi * m.q));
}

static void CrouchWalk(Move& m)
{
    Crouch(m);
    double p = 2.0 * kPi * m.q;
    for (int s = 0; s < 2; ++s)
    {
        bool left = s == 0;
        double phase = left ? p : p + kPi;
        double thigh = -16.0 * std::sin(phase);
        double knee = 12.0 * std::fmax(0.0, std::cos(phase));
        Side(m, kThighL, left, thigh);
        Side(m, kShinL, left, knee);
        Side(m, kFootL, left, -(thigh + knee));
        Side(m, kUpperArmL, left, 14.0 * std::sin(phase));
    }
    Add(m, kChest, 0.0, 0.0, 6.0 * std::sin(p));
}

static void CrouchAttack(Move& m)
{
    Crouch(m);
    double q = m.q;
    Side(m, kUpperArmL, false, Track(q, {0, 30, -55, -60, 0}));
    Side(m, kForearmL, false, Track(q, {0, -60, 35, 30, 0}));
    Add(m, kChest, Track(q, {0, -5, 8, 8, 0}), 0.0, Track(q, {0, -18, 16, 14, 0}));
}

static void CrouchPain(Move& m)
{
    Crouch(m);
    double e = std::sin(kPi * m.q);
    Add(m, kChest, -25.0 * e);
    Add(m, kHead, -15.0 * e);
    Side(m, kUpperArmL, true, -10.0 * e, 25.0 * e);
    Side(m, kUpperArmL, false, -10.0 * e, 25.0 * e);
}

static void CrouchDeath(Move& m)
{
    Crouch(m);
    double fall = m.q * m.q;
    Add(m, kPelvis, 95.0 * fall);
    for (int s = 0; s < 2; ++s)
    {
        Side(m, kThighL, s == 0, 60.0 * m.q);
        Side(m, kShinL, s == 0, -80.0 * m.q);
        Side(m, kUpperArmL, s == 0, -90.0 * m.q, 15.0 * m.q);
    }
}

// Falls: 1 backward with the arms flung up, 2 forward onto the face, 3 a half turn and down on the
// side.
static void Death(Move& m, int kind)
{
    double q = m.q;
    double fall = Track(q, {0, 0.05, 0.2, 0.45, 0.8, 1.0, 1.0, 1.0});
    double buckle = std::sin(kPi * std::fmin(1.0, q * 1.4));
    for (int s = 0; s < 2; ++s)
    {
        bool left = s == 0;
        Side(m, kThighL, left, -35.0 * buckle);
        Side(m, kShinL, left, 60.0 * buckle);
        Side(m, kFootL, left, -25.0 * buckle + (kind == 1 ? 30.0 : -30.0) * fall);
    }
    if (kind == 1)
    {
        Add(m, kPelvis, -92.0 * fall);
        Add(m, kHead, -20.0 * buckle);
        Side(m, kUpperArmL, true, -150.0 * fall, 30.0 * fall);
        Side(m, kUpperArmL, false, -150.0 * fall, 30.0 * fall);
    }
    else if (kind == 2)
    {
        Add(m, kPelvis, 92.0 * fall);
        Add(m, kHead, -30.0 * fall);
        Side(m, kUpperArmL, true, -120.0 * fall, 30.0 * fall);
        Side(m, kUpperArmL, false, -120.0 * fall, 30.0 * fall);
        Side(m, kForearmL, true, -30.0 * fall);
        Side(m, kForearmL, false, -30.0 * fall);
    }
    else
    {
        Add(m, kPelvis, 0.0, 92.0 * fall, 120.0 * Track(q, {0, 0.4, 0.8, 1, 1}));
        Add(m, kChest, 15.0 * buckle, 0.0, 20.0 * buckle);
        Side(m, kUpperArmL, false, -60.0 * fall, 40.0 * fall);
        Side(m, kUpperArmL, true, -20.0 * fall, 10.0 * fall);
    }
}

// One animation of the layout: where it starts, how many keyframes, whether it loops, and its name.
struct Animation
{
    const char* name;
    int first;
    int count;
    bool loops;
    void (*play)(Move& m);
};

static const Animation kAnimations[] = {
    {"stand", 0, 40, true, Stand},
    {"run", 40, 6, true, Run},
    {"attack", 46, 8, true, Attack},
    {"pain1", 54, 4, true, [](Move& m) { Pain(m, 1); }},
    {"pain2", 58, 4, true, [](Move& m) { Pain(m, 2); }},
    {"pain3", 62, 4, true, [](Move& m) { Pain(m, 3); }},
    {"jump", 66, 6, false, Jump},
    {"flip", 72, 12, false, Flip},
    {"salute", 84, 11, false, Salute},
    {"taunt", 95, 17, false, Taunt},
    {"wave", 112, 11, false, Wave},
    {"point", 123, 12, false, Point},
    {"crouchstand", 135, 19, true, CrouchStand},
    {"crouchwalk", 154, 6, true, CrouchWalk},
    {"crouchattack", 160, 9, true, CrouchAttack},
    {"crouchpain", 169, 4, true, CrouchPain},
    {"crouchdeath", 173, 5, false, CrouchDeath},
    {"death1", 178, 6, false, [](Move& m) { Death(m, 1); }},
    {"death2", 184, 6, false, [](Move& m) { Death(m, 2); }},
    {"death3", 190, 8, false, [](Move& m) { Death(m, 3); }},
};

static const Animation* FindAnimation(int frame)
{
    for (const Animation& a : kAnimations)
        if (frame >= a.first && frame < a.first + a.count)
            return &a;
    return nullptr;
}

std::string KeyframeName(int frame)
{
    const Animation* a = FindAnimation(frame);
    if (!a)
        return std::string();
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", a->name, frame - a->first + 1);
    return name;
}

// Progress through an animation. The idle loop is shown as keyframes 0 to 38 and blends from 38
// back to 0, so its cycle spans 39 keyframes (keyframe 39 repeats keyframe 0).
static double Progress(const Animation& a, int frame)
{
    int k = frame - a.first;
    if (a.first == 0)
        return k / 39.0;
    if (a.loops)
        return static_cast<double>(k) / a.count;
    return static_cast<double>(k) / (a.count - 1);
}

CFigure::Pose KeyframePose(const CFigure& figure, int frame, double heft, double* lift)
{
    CFigure::Pose pose = figure.RestPose();
    Move m{&pose, 0.0, heft, 0.0};
    const Animation* a = FindAnimation(frame);
    if (a)
    {
        m.q = Progress(*a, frame);
        bool crouched = a->first >= 135 && a->first < 178;
        if (!crouched)
            Stance(m);
        a->play(m);
    }
    *lift = m.lift;
    return pose;
}
