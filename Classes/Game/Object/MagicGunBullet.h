#pragma once

#include "Engine/Scene/Node.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GridFunctions.h"
#include "Game/TDelegate.h"

// The bullet of a magic gun: it flies from where it is placed in one direction until the cell in
// front of a wall or the first living actor, however far that is, then removes itself.
class MagicGunBullet : public engine::Node {
public:
    static MagicGunBullet* create();
    bool init() override;

    // Raised once at the end of the flight with the index of the actor hit, or −1 at a wall.
    TDelegate<void(int)> BulletDestroyedEvent;

    using Node::setPosition;
    // Also orders the bullet by the row under it, as floor items are.
    void setPosition(float x, float y) override;
    // The bullet's animation for the facing, for ever ("MagicGunBullet" and the facing's suffix).
    void runSpriteAnimation(eDirection direction);
    // The flight, through the turn loop, which waits for it.
    void Shot(eDirection direction);
    engine::Sprite* getBulletSprite() const { return bulletSprite; }

protected:
    ~MagicGunBullet() override = default;

private:
    void destroy(int hitActorIndex);

    engine::Sprite* bulletSprite = nullptr; // child of the node
};
