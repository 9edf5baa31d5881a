/*
 * Turns formats and tag values into message lines, stored newest first and announced to
 * subscribers.
 */
#include "Game/Object/GameManager.h"

#include "Game/GameInstance.h"
#include "Game/TextFunctions.h"

#include <algorithm>

void GameManager::LogMessage(const std::string& id, const ValueMap& tags) {
    tLogFormat format;
    const GameInstance* game = GameInstance::getInstance();
    if (!game || !game->FindLogFormatById(format, id)) {
        return;
    }
    const std::string line = RegexFormatString(format.Format, tags);
    // Stored before the event, so a subscriber reading the log finds the line.
    m_messageLogs.insert(m_messageLogs.begin(), line);
    MessageLogAddedEvent(line);
}

void GameManager::GetMessageLogs(std::vector<std::string>& out, int count) const {
    // A negative count gives no lines, and 10 asked of 4 gives 4.
    const auto kept = static_cast<std::ptrdiff_t>(
        std::min<size_t>(static_cast<size_t>(std::max(count, 0)), m_messageLogs.size()));
    out.assign(m_messageLogs.begin(), m_messageLogs.begin() + kept);
}
