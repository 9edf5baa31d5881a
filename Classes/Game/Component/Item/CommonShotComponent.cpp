/*
 * Fires the gun in two stages. OnShot logs the shot, launches a bullet and spends a charge; when
 * the bullet stops, its event leads through onBulletDestroyed to the OnShotHit effects. Only the
 * gun's identifier links the two stages.
 */
#include "Game/Component/Item/CommonShotComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"
#include "Game/Object/MagicGunBullet.h"

const std::string CommonShotComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonShotComponent>("CommonShot");

// An empty gun still takes the shooter's turn; the gun stays with the shooter, empty or not.
bool CommonShotComponent::OnShot(int actorIndex) {
    GameManager* manager = GetGameManager();
    Actor* shooter = FindItemUser(actorIndex, "OnShot");
    if (!shooter) {
        return false;
    }
    LogItemMessage("20", itemUUID);
    if (getItemAmount() < 1) {
        LogItemMessage("21", itemUUID);
        shooter->Wait();
        return true;
    }
    if (MagicGunBullet* bullet = MagicGunBullet::create()) {
        bullet->setPosition(shooter->getPosition());
        // The callback captures this copy instead of the component, so it needs no pointer to the
        // component when the bullet stops.
        const tUUID gun = itemUUID;
        // Subscribed before Shot, so the end of even the shortest flight is reported.
        m_bulletDestroyed =
            bullet->BulletDestroyedEvent.Subscribe([gun](int hit) { onBulletDestroyed(gun, hit); });
        if (engine::Node* layer = shooter->getParent()) {
            layer->addChild(bullet);
        }
        bullet->Shot(shooter->GetDirection());
    }
    shooter->Wait();
    manager->UseItem(itemUUID);
    manager->InventoryChangedEvent(actorIndex);
    return true;
}

void CommonShotComponent::onBulletDestroyed(const tUUID& gun, int actorIndex) {
    // Index 0 is an actor too, so only negative values are dropped.
    if (actorIndex >= 0) {
        DeliverToItem(gun, &ItemComponent::OnShotHit, actorIndex);
    }
}
