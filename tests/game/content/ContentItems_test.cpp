/*
 * Checks the shipped item data against the game's own lookups, component factory and widgets. The
 * fixture reads the item and item type tables, and most checks walk the items and ask whether the
 * names, commands, parameters and amounts in a record fit together. Links are often tested in both
 * directions, so an entry that nothing uses fails just like a reference to something absent. The
 * drop lists are also read as raw text, because pairing mistakes no longer show once the table is
 * loaded. Expectations inside the loops mostly let the run go on, so one run reports many bad
 * records.
 */
#include "game/content/ContentFiles.h"

#include "Engine/Scene/Label.h"
#include "Game/Component/Item/ItemComponent.h"
#include "Game/Config.h"
#include "Game/DataList/DataListType.h"
#include "Game/GameInstance.h"
#include "Game/Widget/WInventoryListItem.h"
#include "Game/Widget/WItemDetailWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The item components registered in the game, by name.
bool IsRegisteredComponent(const std::string& name) {
    // A lookup by name is enough here: the end iterator means the name is not registered, and no
    // component is created.
    const ItemComponentFactory* factory = ItemComponentFactory::getInstance();
    return factory->getListItem(name) != factory->getListEnd();
}

// The component that carries a command out. Without it nothing ends the player's action and the
// turn never finishes.
const std::map<std::string, std::vector<std::string>> kCommandComponents = {
    {"DRINK", {"CommonDrink"}},
    {"READ", {"CommonRead"}},
    {"THROW", {"CommonThrow", "ThrowDarts"}},
    {"SHOT", {"CommonShot"}},
};

// Effect components only hear the event their command component delivers.
std::string CommandComponentFor(const std::string& effect) {
    // These are name prefixes. "ReadItemChange" starts with "Read" and so needs "CommonRead",
    // while "CommonRead" itself starts with none of them and needs nothing.
    const std::vector<std::pair<std::string, std::string>> families = {{"Drink", "CommonDrink"},
                                                                       {"Read", "CommonRead"},
                                                                       {"ThrowHit", "CommonThrow"},
                                                                       {"ShotHit", "CommonShot"}};
    for (const auto& family : families) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. "ThrowDarts" does not start with "ThrowHit" and falls through.
        if (effect.rfind(family.first, 0) == 0) {
            return family.second;
        }
    }
    // An empty result means that the component depends on no command component; the caller accepts
    // it as it is.
    return {};
}

// What a drop's amount means for each type whose drops get one (2-4 darts, 4-6 charges, 0-5
// charges), and the component that reads it.
const std::map<std::string, std::string> kAmountTypeComponents = {
    {"3", "ThrowDarts"}, {"4", "CommonShot"}, {"5", "CommonShot"}, {"7", "CommonShot"}};

// The inventory's name label is 110 points wide at 20 points and wraps once; the detail window
// holds two lines of 320 points at 20 points.
constexpr int kMaxNameLength = 10;
// At 20 points a character, 320 points hold 16 characters and two lines hold 32. In the same way
// 110 points hold 5 whole characters, so a name wrapped once has 10.
constexpr int kMaxDescriptionLength = 32;

// Compares whole strings, case included, so a near miss in the data counts as absent.
bool Has(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class ContentItems : public ::testing::Test {
protected:
    // Lookups by ID go through the shared game instance, while the loops walk the fixture's own
    // tables.
    const GameInstance& game() const { return *GameInstance::getInstance(); }

    // Members are built in the order they are declared, so this one exists before the two tables
    // below load their files and is destroyed after them.
    content::ShippedResources resources;
    TDataTable<tItemData> items{"DataList/ItemData.csv"};
    TDataTable<tItemTypeData> types{"DataList/ItemTypeData.csv"};
};

TEST_F(ContentItems, EveryItemNamesKnownTypesCommandsAndComponents) {
    // A lower bound, because a table that loaded empty would let the loop below pass without
    // checking anything.
    EXPECT_GE(items.GetLineCount(), 25);
    for (const tItemData& item : items) {
        SCOPED_TRACE(item.ID);
        tItemTypeData type;
        EXPECT_TRUE(game().FindItemTypeDataById(type, item.ItemType)) << item.ItemType;
        for (const std::string& command : item.CommandIds) {
            tItemCommand found;
            EXPECT_TRUE(game().FindItemCommandById(found, command)) << command;
        }
        // An item without components would slip through the next loop unchecked.
        EXPECT_FALSE(item.ComponentNames.empty());
        for (const std::string& name : item.ComponentNames) {
            EXPECT_TRUE(IsRegisteredComponent(name)) << name << " is not a registered component";
        }
        // Counted in code points and not in bytes, since a character outside ASCII takes two to
        // four bytes in UTF-8.
        EXPECT_LE(content::CountCodePoints(item.DisplayName), kMaxNameLength) << item.DisplayName;
        EXPECT_LE(content::CountCodePoints(item.Description), kMaxDescriptionLength) << item.Description;
    }
}

// Measured with the font, as the widgets lay them out: a name wraps at most once in its inventory
// row, and a description takes at most two lines, which is what the detail window has room for.
TEST_F(ContentItems, EveryNameFitsItsRowAndEveryDescriptionTheDetailWindow) {
    for (const tItemData& item : items) {
        SCOPED_TRACE(item.ID);
        const engine::Ref<WInventoryListItem> row = WInventoryListItem::create();
        // With an amount of 1 the row has to show the bare display name. The text is compared
        // first so that the line count is known to belong to this item.
        row->SetScores(item.ID, 1);
        EXPECT_EQ(row->getNameLabel()->getString(), item.DisplayName);
        EXPECT_LE(row->getNameLabel()->getLineCount(), 2) << item.DisplayName;

        const engine::Ref<WItemDetailWindow> window = WItemDetailWindow::create();
        window->SetScores(item.ID);
        // The description label has to be the window's last child. A child added after it would be
        // picked up here instead, and the casts below rely on getting a label.
        const engine::Node* description = window->getChildren().back();
        ASSERT_EQ(static_cast<const engine::Label*>(description)->getString(), item.Description);
        EXPECT_LE(static_cast<const engine::Label*>(description)->getLineCount(), 2) << item.Description;
        // The y axis points up, so a bottom edge below 0 means that the text runs out under the
        // window.
        EXPECT_GE(description->getBoundingBox().minY(), 0.0f) << "below the window: " << item.Description;
    }
}

// Each component says which of the parameters it reads the item's data lacks or gives as no number
// of the kind it reads.
TEST_F(ContentItems, EveryComponentIsUsedAndGetsEveryParameterItReads) {
    std::set<std::string> used;
    for (const tItemData& item : items) {
        for (const std::string& name : item.ComponentNames) {
            const std::unique_ptr<ItemComponent> component(
                ItemComponentFactory::getInstance()->Create(name, tUUID("content"), item.ComponentParams));
            // A name that yields no component is skipped, because the first test already reports
            // unregistered names.
            if (!component) {
                continue;
            }
            // Recorded only after the component was created, so a misspelt name does not count as
            // a use.
            used.insert(name);
            for (const std::string& problem : component->getParameterProblems()) {
                ADD_FAILURE() << item.ID << " " << name << ": " << problem;
            }
        }
    }
    const ItemComponentFactory* factory = ItemComponentFactory::getInstance();
    // The opposite direction: a registered component that no item names fails too.
    for (auto registered = factory->getListBegin(); registered != factory->getListEnd(); ++registered) {
        EXPECT_EQ(used.count(registered->first), 1u) << registered->first << " is used by no item";
    }
}

// Parameters that name other records, and numbers outside which an item does nothing sensible.
TEST_F(ContentItems, ParametersStayInRangeAndNameRealRecords) {
    for (const tItemData& item : items) {
        SCOPED_TRACE(item.ID);
        const auto& params = item.ComponentParams;
        // The key has to be present. Optional parameters are therefore guarded by count(), and the
        // others are read only for items that have the component needing them.
        const auto number = [&params](const std::string& key) { return params.at(key).asFloat(); };
        // The lower end is excluded and the upper end included: 0 fails and 1 passes.
        if (params.count("HitDexterity")) {
            EXPECT_GT(number("HitDexterity"), 0.0f);
            EXPECT_LE(number("HitDexterity"), 1.0f);
        }
        // Each duration is checked only where the item has it, and must last at least one whole
        // turn.
        for (const char* turns : {"SpeedUpTurn", "SpeedDownTurn", "PowerUpTurn", "PowerDownTurn"}) {
            if (params.count(turns)) {
                EXPECT_GE(number(turns), 1.0f) << turns;
            }
        }
        if (Has(item.ComponentNames, "ReadItemBuff")) {
            tItemTypeData target;
            EXPECT_TRUE(game().FindItemTypeDataById(target, params.at("BuffTargetType").asString()));
            EXPECT_GT(number("BuffValue"), 0.0f);
        }
        if (Has(item.ComponentNames, "ReadItemChange")) {
            tItemData made;
            EXPECT_TRUE(game().FindItemDataById(made, params.at("NewItemID").asString()));
            EXPECT_GE(number("NewItemAmount"), 1.0f);
        }
    }
}

TEST_F(ContentItems, EveryCommandHasTheComponentThatCarriesItOut) {
    for (const tItemData& item : items) {
        SCOPED_TRACE(item.ID);
        for (const auto& [command, carriers] : kCommandComponents) {
            const bool carried = std::any_of(carriers.begin(), carriers.end(), [&item](const std::string& c) {
                return Has(item.ComponentNames, c);
            });
            // Both sides must agree. THROW with "ThrowDarts" passes; THROW with neither carrier
            // fails, and so does "ThrowDarts" on an item that does not list THROW.
            EXPECT_EQ(Has(item.CommandIds, command), carried)
                << command << (carried ? " is never offered" : " has no component to carry it out");
        }
        for (const std::string& name : item.ComponentNames) {
            // A "ThrowHit" effect asks for "CommonThrow" in particular; "ThrowDarts" does not
            // satisfy it, although it also carries out THROW.
            const std::string needed = CommandComponentFor(name);
            EXPECT_TRUE(needed.empty() || Has(item.ComponentNames, needed)) << name << " needs " << needed;
        }
        // The menu offers whichever of the two applies, so one without the other strands the item.
        EXPECT_EQ(Has(item.CommandIds, "EQUIP"), Has(item.CommandIds, "UNEQUIP"));
        for (const char* always : {"PICKUP", "PUT", "SWAP", "DETAIL"}) {
            EXPECT_TRUE(Has(item.CommandIds, always)) << always;
        }
    }
}

TEST_F(ContentItems, CommandsHaveTheirCaptions) {
    // These are the ten commands that the previous test expects items to use.
    for (const char* id :
         {"DRINK", "READ", "THROW", "SHOT", "EQUIP", "UNEQUIP", "PUT", "PICKUP", "SWAP", "DETAIL"}) {
        tItemCommand command;
        ASSERT_TRUE(game().FindItemCommandById(command, id)) << id;
        EXPECT_FALSE(command.DisplayName.empty()) << id;
    }
}

// The footer's shortcut button throws the first "8001" it finds.
TEST_F(ContentItems, ShortcutItemIsAStackOfDartsToThrow) {
    tItemData darts;
    ASSERT_TRUE(game().FindItemDataById(darts, "8001"));
    // Type "3" is the one whose amount is tied to "ThrowDarts" in kAmountTypeComponents.
    EXPECT_EQ(darts.ItemType, "3");
    EXPECT_TRUE(Has(darts.CommandIds, "THROW"));
    EXPECT_TRUE(Has(darts.ComponentNames, "ThrowDarts"));
}

TEST_F(ContentItems, AmountsMeanSomethingWhereTheyAreShown) {
    for (const auto& [typeId, component] : kAmountTypeComponents) {
        tItemTypeData type;
        ASSERT_TRUE(game().FindItemTypeDataById(type, typeId));
        EXPECT_TRUE(type.IsVisibleAmount) << "type " << typeId;
    }
    for (const tItemTypeData& type : types) {
        SCOPED_TRACE("type " + type.ID);
        // Reads as an implication: a type that shows its amount must have an operator other than
        // "None", and a type that hides it may have either.
        EXPECT_TRUE(!type.IsVisibleAmount || type.DisplayAmountOperator != "None");
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&type](const tItemData& i) {
            return i.ItemType == type.ID;
        })) << "no item has this type";
    }
    for (const tItemData& item : items) {
        const auto needed = kAmountTypeComponents.find(item.ItemType);
        // Types outside the map pass here, since nothing is required to read their amount.
        if (needed != kAmountTypeComponents.end()) {
            EXPECT_TRUE(Has(item.ComponentNames, needed->second)) << item.ID << " does not use its amount";
        }
        // Equipment shows its amount as a bonus, which only the equipment components read.
        if (item.ItemType == "1") {
            EXPECT_TRUE(Has(item.ComponentNames, "Weapon")) << item.ID;
        }
        if (item.ItemType == "2") {
            EXPECT_TRUE(Has(item.ComponentNames, "Armor")) << item.ID;
        }
    }
}

TEST_F(ContentItems, EveryFloorDropsSomethingAndEveryItemCanBeFound) {
    // The configuration is loaded before the clear floor is read from it; 20 is the default handed
    // to that lookup.
    Config::Initialize();
    const int lastFloor = Config::GetIntegerParameter("InGame/ClearFloor", 20);
    std::set<std::string> found;
    for (int floor = 1; floor <= lastFloor; ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        tItemDropTable drops;
        ASSERT_TRUE(game().FindItemDropTableByFloor(drops, floor));
        // With a sum of 0 there would be nothing to draw from on this floor.
        EXPECT_GT(drops.ProbabilitySum, 0);
        for (const auto& [id, weight] : drops.DropItems) {
            tItemData item;
            EXPECT_TRUE(game().FindItemDataById(item, id)) << id;
            found.insert(id);
        }
    }
    // Items made by reading another item count as found, even if no floor drops them.
    for (const tItemData& item : items) {
        if (Has(item.ComponentNames, "ReadItemChange")) {
            found.insert(item.ComponentParams.at("NewItemID").asString());
        }
    }
    for (const tItemData& item : items) {
        EXPECT_EQ(found.count(item.ID), 1u) << item.ID << " never drops and is never made";
    }
}

// The two lists pair up by position: a missing weight or an empty item shifts every later pair.
TEST_F(ContentItems, DropWeightsPairUpWithTheirItems) {
    // The loaded table already holds pairs of item and weight, so only the raw columns can show
    // that the lists differ in length.
    const content::RawTable table = content::ReadRawTable("DataList/ItemDropTable.csv");
    const auto ids = content::RawColumn(table, "DropItemIds");
    const auto weights = content::RawColumn(table, "DropItemProbs");
    ASSERT_EQ(ids.size(), weights.size());
    for (size_t row = 0; row < ids.size(); ++row) {
        SCOPED_TRACE("line " + std::to_string(row + 2));
        // Empty parts are kept, so "a;;b" gives three entries and the gap in the middle is caught
        // below.
        const auto idList = content::SplitKeepingEmpty(ids[row], ';');
        const auto weightList = content::SplitKeepingEmpty(weights[row], ';');
        EXPECT_EQ(idList.size(), weightList.size());
        EXPECT_TRUE(
            std::none_of(idList.begin(), idList.end(), [](const std::string& s) { return s.empty(); }));
        for (const std::string& weight : weightList) {
            // A minus sign is refused separately, so a weight has to be a whole number of zero or
            // more.
            EXPECT_TRUE(content::IsDecimalInteger(weight) && weight[0] != '-') << weight;
        }
    }
}

} // namespace
