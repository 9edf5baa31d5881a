/*
 * Ties each sound effect type to its file in one table that playing, preloading and unloading
 * share, so an entry added there reaches all three. A type without an entry plays nothing and
 * raises no error.
 */
#include "Game/Object/GameManager.h"

#include "Engine/Audio/Audio.h"

#include <map>

namespace {

const std::map<eSEType, std::string>& soundEffectFiles() {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid and both iterators compared in PlaySE belong to the same map.
    static const std::map<eSEType, std::string> files = {
        {eSEType::CommonDamage, "Sound/SE/InGame/CommonDamage.mp3"},
        {eSEType::Cure, "Sound/SE/InGame/Cure.mp3"},
        {eSEType::EnemyAttack, "Sound/SE/InGame/EnemyAttack.mp3"},
        {eSEType::PlayerAttack, "Sound/SE/InGame/PlayerAttack.mp3"},
        {eSEType::PressCancel, "Sound/SE/InGame/PressCancel.mp3"},
        {eSEType::PressOK, "Sound/SE/InGame/PressOK.mp3"},
        {eSEType::ThrowDarts, "Sound/SE/InGame/ThrowDarts.mp3"},
        {eSEType::ThrowItem, "Sound/SE/InGame/ThrowItem.mp3"},
    };
    return files;
}

} // namespace

void GameManager::PlaySE(eSEType type) const {
    const auto file = soundEffectFiles().find(type);
    if (file != soundEffectFiles().end()) {
        engine::audio().playEffect(file->second, false, 1.0f, 0.0f, 1.0f);
    }
}

void GameManager::preloadSoundEffects() const {
    for (const auto& [type, file] : soundEffectFiles()) {
        engine::audio().preloadEffect(file);
    }
}

void GameManager::unloadSoundEffects() const {
    for (const auto& [type, file] : soundEffectFiles()) {
        engine::audio().unloadEffect(file);
    }
}
