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

namespace {
class StoreFileMedium : public StoreMedium {
public:
    explicit StoreFileMedium(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path File() const override { return file_; }
    std::optional<StoreValues> Read(std::string& problem) override
    {
        const auto bytes = ReadFileWhole(file_, StoreSizeLimit);
        if (!bytes) return std::nullopt;
        return ParseStoreText(*bytes, problem);
    }
    bool Write(const StoreValues& values, const StoreValues&) override
    {
        return WriteFileWhole(file_, FormatStoreText(values));
    }
    void RemoveLeftovers() override { RemoveLeftoverTemporaries(file_); }

private:
    std::filesystem::path file_;
};
} // namespace

void HeadlessServices::UseStore(PerUserStore given)
{
    store = std::move(given);
    cache_.reset();
    marks_.reset();
    if (store.file.empty()) return;
    const std::filesystem::path folder = store.file.has_parent_path() ? store.file.parent_path() : ".";
    cache_ = std::make_unique<StoreCache>(std::make_unique<StoreFileMedium>(store.file), folder);
    marks_ = std::make_unique<RunningMarks>(store.file.string() + ".running");
    store.values = cache_->Values();
}

std::optional<std::string> HeadlessServices::ReadStore(const std::string& name)
{
    if (cache_) return cache_->Read(name);
    const auto it = store.values.find(name);
    if (it == store.values.end()) return std::nullopt;
    return it->second;
}

bool HeadlessServices::UpdateStore(const std::function<void(StoreValues&)>& change)
{
    if (!cache_) {
        change(store.values);
        return true;
    }
    const bool written = cache_->Update(change);
    store.values = cache_->Values();
    return written;
}

std::string HeadlessServices::StoreProblem() { return cache_ ? cache_->Problem() : std::string(); }

void HeadlessServices::HoldRunningMark(const std::string& id)
{
    if (marks_) marks_->Hold(id);
}

bool HeadlessServices::RunningMarkHeld(const std::string& id) { return marks_ && marks_->Held(id); }

void HeadlessServices::ForgetRunningMark(const std::string& id)
{
    if (marks_) marks_->Forget(id);
}

void HeadlessServices::ForgetMarksOfCopiesGone()
{
    if (marks_) marks_->ForgetUnheld();
}

void HeadlessServices::NoteRunningMark(const std::string& id, const std::string& text)
{
    if (marks_) marks_->Note(id, text);
}

std::optional<std::string> HeadlessServices::RunningMarkNote(const std::string& id)
{
    return marks_ ? marks_->NoteOf(id) : std::nullopt;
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
