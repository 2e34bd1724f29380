#include "headless/HeadlessServices.h"

#include "base/AtomicFile.h"

#include <ctime>
#include <random>

namespace mornelle::headless {

void HeadlessServices::StartSound(const std::string& path) { soundsStarted.push_back(path); }

void HeadlessServices::WaitForEventsUntil(std::int64_t deadlineMs)
{
    if (deadlineMs > clockMs) clockMs = deadlineMs;
}

CalendarDate HeadlessServices::Today()
{
    if (today) return *today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint64_t HeadlessServices::RandomSeed()
{
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

std::optional<std::string> HeadlessServices::ReadStore(const std::string& name)
{
    // Read again: another player on the same store file may have changed it.
    std::string ignored;
    if (auto now = store.file.empty() ? std::nullopt : OpenStoreFile(store.file, ignored)) store.values = now->values;
    const auto it = store.values.find(name);
    if (it == store.values.end()) return std::nullopt;
    return it->second;
}

void HeadlessServices::WriteStore(const std::string& name, const std::string& value)
{
    store.values[name] = value;
    if (store.file.empty()) return;
    std::string error;
    if (!WriteFileWhole(store.file, FormatStoreText(store.values), &error))
        problems.push_back("the store file was not written: " + error);
}

std::optional<std::string> HeadlessServices::AskText(const std::string& title, const std::string& text,
                                                     const std::string& defaultAnswer)
{
    prompt = NamePrompt{title, text, defaultAnswer};
    if (!nextNameAnswer) return defaultAnswer;
    std::optional<std::string> answer = std::move(*nextNameAnswer);
    nextNameAnswer.reset();
    return answer;
}

bool HeadlessServices::AskYesNo(const std::string&, const std::string&)
{
    const bool answer = nextYesNoAnswer;
    nextYesNoAnswer = false;
    return answer;
}

void HeadlessServices::ShowMessage(const std::string& title, const std::string& text, MessageIcon)
{
    messages.push_back(title + ": " + text);
}

} // namespace mornelle::headless
