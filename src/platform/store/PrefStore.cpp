#include "PrefStore.h"

#include "platform/core/Log.h"

#include <cmath>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLogPrefix = kPrefsLogPrefix;
// Editors may put a UTF-8 byte-order mark before the text; JSON itself has none.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

PrefDecoded decodeStored(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return decodePrefs(bytes);
}

std::string wholeStore(std::string_view bytes) {
    PrefDecoded decoded = decodeStored(bytes);
    return decoded.ok ? std::string() : decoded.error;
}

} // namespace

PrefStore::PrefStore(std::filesystem::path file)
    : file_(file), backend_(std::make_unique<PrefFileBackend>(std::move(file))) {
    load();
}

PrefStore::PrefStore(std::unique_ptr<PrefBackend> backend) : backend_(std::move(backend)) {
    if (backend_) load();
}

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() {
    flush();
}

std::filesystem::path PrefStore::defaultDataDir() {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "longshot";
    std::string home;
    if (const char* env = std::getenv("HOME"); env != nullptr) home = env;
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    }
    return fs::path(home) / ".local" / "share" / "longshot";
}

std::int32_t PrefStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : fallback;
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : fallback;
}

void PrefStore::setInt(const std::string& key, std::int32_t value) {
    if (storable(key, nullptr)) values_.insert_or_assign(key, value);
}

void PrefStore::setFloat(const std::string& key, float value) {
    if (!storable(key, nullptr)) return;
    if (!std::isfinite(value)) {
        Log::warning(std::string(kLogPrefix) + "ignored a write of a non-finite float to \"" + key +
                     "\"");
        return;
    }
    values_.insert_or_assign(key, value);
}

void PrefStore::setString(const std::string& key, const std::string& value) {
    if (storable(key, &value)) values_.insert_or_assign(key, value);
}

bool PrefStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void PrefStore::deleteKey(const std::string& key) {
    values_.erase(key);
}

void PrefStore::deleteAll() {
    values_.clear();
}

bool PrefStore::storable(const std::string& key, const std::string* text) {
    // JSON text is UTF-8; anything else would make the whole file unreadable.
    if (!validUtf8(key)) {
        Log::warning(std::string(kLogPrefix) + "ignored a write to a key that is not UTF-8");
        return false;
    }
    if (text != nullptr && !validUtf8(*text)) {
        Log::warning(std::string(kLogPrefix) + "ignored a write to \"" + key +
                     "\": the text is not UTF-8");
        return false;
    }
    return true;
}

bool PrefStore::save() {
    if (!backend_) return true;
    if (notAStore_) {
        if (troubleListener_) troubleListener_(std::string(kSaveNotice));
        return false;
    }
    if (keepOldFile_ && !moveAside("kept from an earlier start")) return false;
    checkWrites();
    std::string bytes = encodePrefs(values_);
    if (stored_ == bytes) return true;
    ++writes_;
    const SaveFailure failure = backend_->save(bytes);
    if (failure.failed()) {
        failed(failure);
        return false;
    }
    stored_ = std::move(bytes);
    if (!backend_->storesLater()) recovered();
    return true;
}

void PrefStore::recovered() {
    if (trouble_.empty()) return;
    trouble_.clear();
    Log::info(std::string(kLogPrefix) + "saved " + backend_->describe() + " again");
}

void PrefStore::failed(const SaveFailure& failure) {
    stored_.reset();
    // A full disk fails every save alike: one line for the run of them, the player told each.
    if (failure.notice != trouble_ || trouble_.empty())
        Log::warning(std::string(kLogPrefix) + "could not save " + backend_->describe() + ": " +
                     failure.why + "; the store stays in memory and the next save tries again");
    trouble_ = failure.notice.empty() ? std::string(kSaveNotice) : failure.notice;
    if (troubleListener_) troubleListener_(trouble_);
}

bool PrefStore::flush() {
    if (!backend_) return true;
    backend_->flush();
    return checkWrites();
}

bool PrefStore::checkWrites() {
    if (!backend_) return true;
    const std::vector<std::string> failures = backend_->lateFailures();
    for (const std::string& why : failures)
        Log::warning(std::string(kLogPrefix) + "a save of " + backend_->describe() +
                     " may not outlive a power cut (" + why +
                     "); it waits beside the store for the next save or start");
    const std::vector<SaveFailure> lost = backend_->lostSaves();
    for (const SaveFailure& failure : lost)
        failed(failure);
    if (lost.empty() && backend_->storedSince() && !notAStore_) recovered();
    return failures.empty() && lost.empty();
}

void PrefStore::load() {
    PrefBackend::Loaded loaded = backend_->load(wholeStore);
    if (loaded.status == PrefBackend::Loaded::Status::Missing) return; // a first run
    if (loaded.status == PrefBackend::Loaded::Status::NotAStore) {
        notAStore_ = true;
        trouble_ = std::string(kSaveNotice);
        Log::warning(std::string(kLogPrefix) + backend_->describe() + " is " + loaded.error +
                     ", not a store; started empty in memory and will not save over it");
        return;
    }
    if (loaded.status == PrefBackend::Loaded::Status::Unreadable) {
        // The bytes may still matter to the player: keep them aside like a corrupt file's.
        moveAside(loaded.error);
        return;
    }
    PrefDecoded decoded = decodeStored(loaded.bytes);
    if (!decoded.ok) {
        moveAside(decoded.error);
        return;
    }
    values_ = std::move(decoded.entries);
    // Entries that were dropped or a byte-order mark alone do not make a save write.
    if (loaded.stored) stored_ = encodePrefs(values_);
    for (const auto& line : decoded.dropped)
        Log::warning(std::string(kLogPrefix) + line);
}

bool PrefStore::moveAside(const std::string& reason) {
    const std::string head =
        std::string(kLogPrefix) + backend_->describe() + " did not load (" + reason;
    const PrefBackend::SetAside aside = backend_->setAside();
    keepOldFile_ = !aside.moved;
    if (aside.moved) {
        Log::warning(head + "); moved it to " + aside.where + " and started empty");
        return true;
    }
    Log::warning(head + ") and could not be moved aside (" + aside.error +
                 "); started empty and will not save over it");
    return false;
}

} // namespace eng
