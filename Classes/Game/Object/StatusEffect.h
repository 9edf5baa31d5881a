#pragma once

// The temporary conditions an actor can be under, each lasting a number of turns.
enum class eStatusEffect : int {
    SpeedUp = 0,   // more energy per turn: the energy table index + min(level, 2)
    SpeedDown = 1, // less energy per turn: the energy table index − min(level, 2)
    PowerUp = 2,   // harder melee blows: the multiplier index + min(level, 8)
    PowerDown = 3, // weaker melee blows: the multiplier index − min(level, 8)
    Sleep = 4,     // decides nothing and only waits
    Confusion = 5, // shown, read by no rule
};
