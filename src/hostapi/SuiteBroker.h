#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel::hostapi {

/// A set of host services. Each kind names itself by `kName` and `kVersion`. A function that is
/// asked for something that does not exist returns null, zero or an empty value.
class Suite {
public:
    virtual ~Suite() = default;
};

/// Hands out suites. Each one that is acquired is released before the command returns.
class SuiteBroker {
public:
    virtual ~SuiteBroker() = default;

    /// Null when the host has no such suite.
    virtual Suite* AcquireSuite(std::string_view name, int version) = 0;
    virtual void ReleaseSuite(std::string_view name, int version) = 0;
};

/// Acquires suites on first use and releases them when it goes. For one thread at a time.
class SuiteCache {
public:
    explicit SuiteCache(SuiteBroker& broker) : broker_(broker) {}
    SuiteCache(const SuiteCache&) = delete;
    SuiteCache& operator=(const SuiteCache&) = delete;

    ~SuiteCache() {
        for (const Entry& entry : entries_) broker_.ReleaseSuite(entry.name, entry.version);
    }

    /// Null when the host lacks the suite.
    template <typename Kind>
    Kind* Find() {
        for (const Entry& entry : entries_) {
            if (entry.name == Kind::kName) return static_cast<Kind*>(entry.suite);
        }
        Suite* suite = broker_.AcquireSuite(Kind::kName, Kind::kVersion);
        if (suite) entries_.push_back({Kind::kName, Kind::kVersion, suite});
        return static_cast<Kind*>(suite);
    }

    /// Throws when the host lacks the suite.
    template <typename Kind>
    Kind& Get() {
        if (Kind* suite = Find<Kind>()) return *suite;
        throw std::runtime_error("The host has no " + std::string(Kind::kName));
    }

private:
    struct Entry {
        std::string_view name;
        int version;
        Suite* suite;
    };

    SuiteBroker& broker_;
    std::vector<Entry> entries_;
};

}  // namespace voxtrel::hostapi
