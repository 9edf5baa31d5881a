#include "Game/Object/GameManager.h"

#include "Engine/Core/Log.h"
#include "Game/Object/Actor.h"
#include "Game/Random.h"

#include <cmath>
#include <random>

namespace {

constexpr uint32_t kFractionSteps = 16777215;
// Each point of defence takes 1/36 off the blow, compounding.
constexpr float kDefenseFactor = 35.0f / 36.0f;

} // namespace

// The variation of blows draws from its own generator, apart from GetRandom, seeded once from the
// platform's random device.
std::mt19937& GameManager::DamageRandomGenerator() {
    static std::mt19937 generator = CreateRandomGenerator();
    return generator;
}

void GameManager::ReseedDamageRandom(uint32_t seed) {
    DamageRandomGenerator().seed(seed);
}

int GameManager::CalculateDamageValue(const Actor* attacker, const Actor* defender) const {
    if (!attacker || !defender) {
        engine::logAssert("CalculateDamageValue", "needs an attacker and a defender");
        return 0;
    }
    const auto attack = static_cast<float>(attacker->CalculateAttackStrength());
    const auto defense = static_cast<float>(defender->CalculateDefenseStrength());
    const auto base = static_cast<float>(attack * std::pow(static_cast<double>(kDefenseFactor), defense));
    float spread =
        static_cast<float>(DamageRandomGenerator()() % kFractionSteps) / static_cast<float>(kFractionSteps);
    spread = spread * 2.0f - 1.0f;
    return static_cast<int>(base / 8.0f * spread + base);
}
