/*
 * Checks how an item passes an event along its list of components: they are asked in order, the
 * first one that returns true ends the round, and that result is returned. The fake components
 * note each call in a list shared with the test, so the order and the stopping point can both be
 * read from it.
 */
#include "Game/Object/tItemObjectData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Answers every event with its own fixed answer and notes who heard what.
class AnsweringComponent : public ItemComponent {
public:
    // Keeps a reference to the list, not a copy, so the caller's vector must outlive the
    // component.
    AnsweringComponent(int number, bool answer, std::vector<std::string>& heard)
        : ItemComponent(tUUID("item"), ValueMap()), m_number(number), m_answer(answer), m_heard(heard) {}

    bool OnUse(const std::string& command, int actorIndex) override {
        m_heard.push_back(std::to_string(m_number) + " " + command + " " + std::to_string(actorIndex));
        return m_answer;
    }
    bool GetThrowHitProbability(float& probability) const override {
        m_heard.push_back(std::to_string(m_number));
        // Writes the value even when the answer is false, so a refusing component leaves a trace
        // that the next one has to overwrite.
        probability = static_cast<float>(m_number) / 10.0f;
        return m_answer;
    }

private:
    int m_number;
    bool m_answer;
    std::vector<std::string>& m_heard;
};

// Each component's number is its index in the answers, which makes the notes show the order of the
// calls.
tItemObjectData itemAnswering(const std::vector<bool>& answers, std::vector<std::string>& heard) {
    tItemObjectData item;
    for (size_t i = 0; i < answers.size(); ++i) {
        item.components.push_back(
            std::make_shared<AnsweringComponent>(static_cast<int>(i), answers[i], heard));
    }
    return item;
}

} // namespace

TEST(tItemObjectData, CallMethodStopsAtTheFirstComponentThatHandlesTheEvent) {
    struct Case {
        std::vector<bool> answers;
        std::vector<std::string> heard;
        bool handled;
    };
    const std::vector<Case> cases = {
        {{false, true, true}, {"0 DRINK 2", "1 DRINK 2"}, true},
        {{true, false}, {"0 DRINK 2"}, true},
        {{false, false, false}, {"0 DRINK 2", "1 DRINK 2", "2 DRINK 2"}, false},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> heard;
        const tItemObjectData item = itemAnswering(c.answers, heard);
        const std::string command = "DRINK";
        EXPECT_EQ(item.CallMethod(&ItemComponent::OnUse, command, 2), c.handled);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST(tItemObjectData, TheFirstComponentThatAnswersSetsAnOutValue) {
    std::vector<std::string> heard;
    const tItemObjectData item = itemAnswering({false, true, true}, heard);
    // Component 0 writes 0.0 and refuses, component 1 writes 0.1 and accepts, and component 2
    // would have written 0.2. Reading 0.1 proves that the variable is passed by reference and that
    // the round stopped in time.
    float probability = 0.0f;
    EXPECT_TRUE(item.CallMethod(&ItemComponent::GetThrowHitProbability, probability));
    EXPECT_FLOAT_EQ(probability, 0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "1"}));
}
