/*
 * Checks shots from guns and wands: the charge spent, the bullet's flight and whom it hits. Most
 * tests have the hero shoot as its action and read the result once the turn has ended; others make
 * a bullet by hand to see its events or its drawing. A bullet is gone by the end of the turn, so
 * the tests that count bullets look at the scene after every frame and keep the highest number
 * seen.
 */
#include "Engine/Assets/SpriteFrame.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/MagicGunBullet.h"
#include "Game/Object/Map.h"
#include "game/items/ItemEffectsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using itemtest::HitWatch;
using itemtest::ItemEffectsWorld;

namespace {

// Adds a count of the bullets now in the scene, found by type among its direct children.
class ShotTest : public ItemEffectsWorld {
protected:
    // Bullets fly on the shooter's layer, which for these actors is the scene.
    int bulletsInFlight() const {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) {
            count += dynamic_cast<MagicGunBullet*>(child) ? 1 : 0;
        }
        return count;
    }
};

} // namespace

// The target stands two cells ahead, in the line of fire, so its untouched 30 HP shows that
// nothing was fired. The gun stays in the inventory with amount 0, and the turn still ends.
TEST_F(ShotTest, AGunWithNoChargeSpendsTheTurnAndFiresNothing) {
    Actor* target = dummy(ahead(kHeroCell, eDirection::back, 2));
    const tUUID gun = give(hero, "Gun", 0);
    int mostBullets = 0;
    ASSERT_TRUE(act([gun](Actor& actor) { actor.ShotMagicGun(gun); },
                    [this, &mostBullets]() { mostBullets = std::max(mostBullets, bulletsInFlight()); }));
    EXPECT_EQ(messages(), (std::vector<std::string>{"fired Gun", "Gun is empty"}));
    EXPECT_EQ(mostBullets, 0);
    EXPECT_EQ(journal.count("done 0"), 1) << "the turn is spent";
    EXPECT_TRUE(hero->hasItem(gun));
    EXPECT_EQ(amountOf(gun), 0);
    EXPECT_FLOAT_EQ(target->GetParameterValue("HP"), 30.0f);
}

TEST_F(ShotTest, TheLastChargeFiresAndTheEmptyGunStaysWithTheShooter) {
    // The reference keeps the target readable after the turn end has taken its body off the map.
    // The blow of 50 is more than its 30 HP.
    const engine::Ref<Actor> target = dummy(ahead(kHeroCell, eDirection::back, 6));
    const tUUID gun = give(hero, "Gun", 1);
    int mostBullets = 0;
    ASSERT_TRUE(act([gun](Actor& actor) { actor.ShotMagicGun(gun); },
                    [this, &mostBullets]() { mostBullets = std::max(mostBullets, bulletsInFlight()); }));
    EXPECT_EQ(mostBullets, 1);
    EXPECT_EQ(bulletsInFlight(), 0) << "the bullet is gone at the end of its flight";
    EXPECT_TRUE(target->IsDead());
    EXPECT_EQ(messages(), (std::vector<std::string>{"fired Gun", "Hero hits Dummy for 50"}));
    EXPECT_TRUE(hero->hasItem(gun));
    EXPECT_EQ(amountOf(gun), 0);
}

// Two targets stand in line, at four and five cells. The wand's two effects must reach the nearer
// one alone, and the amount drops from 3 to 2 for the single shot.
TEST_F(ShotTest, ABulletStopsAtTheFirstActorInLine) {
    Actor* first = dummy(ahead(kHeroCell, eDirection::back, 4));
    Actor* second = dummy(ahead(kHeroCell, eDirection::back, 5));
    const tUUID wand = give(hero, "Wand", 3);
    // The wand takes no HP, so the flinch can be seen only while the turn runs.
    HitWatch watch(first);
    ASSERT_TRUE(act([wand](Actor& actor) { actor.ShotMagicGun(wand); }, [&watch]() { watch.look(); }));
    EXPECT_EQ(messages(), (std::vector<std::string>{"fired Wand", "Dummy slowed down", "Dummy sped up"}));
    EXPECT_TRUE(watch.blinked && watch.showedDamage) << "no damage, but the hit shows";
    EXPECT_FLOAT_EQ(first->GetParameterValue("HP"), 30.0f);
    EXPECT_EQ(effectsOf(first),
              (std::map<eStatusEffect, int>{{eStatusEffect::SpeedDown, 2}, {eStatusEffect::SpeedUp, 1}}));
    EXPECT_TRUE(effectsOf(second).empty());
    EXPECT_EQ(amountOf(wand), 2);
}

TEST_F(ShotTest, ABulletFromInFrontOfAWallHitsNothing) {
    const Vec2i wall = ahead(kHeroCell, eDirection::back, 1);
    setTile(wall.x, wall.y / 2, 1);
    std::vector<int> destroyed;
    engine::Ref<MagicGunBullet> bullet;
    // Declared outside the command, so the subscription is still alive when the command has
    // returned and the bullet may yet report its end.
    TSubscription destroyedSubscription;
    ASSERT_TRUE(act([&](Actor& actor) {
        bullet = MagicGunBullet::create();
        bullet->setPosition(actor.getPosition());
        // Subscribed before the shot, because with a wall directly ahead the bullet may end at
        // once.
        destroyedSubscription =
            bullet->BulletDestroyedEvent.Subscribe([&destroyed](int hit) { destroyed.push_back(hit); });
        layer->addChild(bullet);
        bullet->Shot(eDirection::back);
        // The bullet was made by hand, not by an actor's shot, so the hero has to end its own
        // action for the turn to finish.
        actor.Wait();
    }));
    // Exactly one report, with -1 in place of an actor's index because nobody was hit.
    EXPECT_EQ(destroyed, std::vector<int>{-1});
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_EQ(bullet->getPosition(), positionOf(kHeroCell)) << "it never moved";
}

TEST_F(ShotTest, ABulletIsDrawnByItsRowAndAnimatedForItsFacing) {
    MagicGunBullet* bullet = MagicGunBullet::create();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getContentSize(), engine::Size(128.0f, 128.0f));
    // Half of 128 in each direction: the sprite sits in the middle of the node.
    EXPECT_EQ(bullet->getBulletSprite()->getPosition(), engine::ScreenPoint(64.0f, 64.0f));
    EXPECT_EQ(bullet->getBulletSprite()->getBlendMode(), engine::BlendMode::Premultiplied);
    bullet->setPosition(positionOf(Vec2i(5, 9)));
    EXPECT_EQ(bullet->getLocalZOrder(), Map::CalcZOrder(9) + 3);
    scene->addChild(bullet);
    // The facing picks the frame set, here the RF one. Any of its three frames passes, so the
    // check does not depend on the animation's timing.
    bullet->runSpriteAnimation(eDirection::right_front);
    stepFrames(1);
    const engine::SpriteFrame* shown = bullet->getBulletSprite()->getSpriteFrame();
    auto& frames = engine::SpriteFrameCache::instance();
    EXPECT_TRUE(shown == frames.getSpriteFrameByName("MagicGunBullet_RF_1.png") ||
                shown == frames.getSpriteFrameByName("MagicGunBullet_RF_2.png") ||
                shown == frames.getSpriteFrameByName("MagicGunBullet_RF_3.png"));
}

TEST_F(ShotTest, ABulletFliesOverABody) {
    Actor* body = dummy(ahead(kHeroCell, eDirection::back, 1));
    const engine::Ref<Actor> behind = dummy(ahead(kHeroCell, eDirection::back, 2));
    // 100 is more than the dummy's 30 HP, and no turn has ended since, so the body is still on its
    // cell when the shot is fired.
    body->Damage(100);
    const tUUID gun = give(hero, "Gun", 2);
    ASSERT_TRUE(shoot(gun));
    // The bullet can reach this one only by passing the cell with the body, so its death shows
    // that the dead do not stop a shot.
    EXPECT_TRUE(behind->IsDead());
}
