#pragma once
// Sets the process's default time zone for one test and puts the previous one back.
#include <unicode/timezone.h>

class zone_scope {
public:
    explicit zone_scope(const char* id) : previous_(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(id));
    }
    ~zone_scope() { icu::TimeZone::adoptDefault(previous_); }
    zone_scope(const zone_scope&) = delete;
    zone_scope& operator=(const zone_scope&) = delete;

private:
    icu::TimeZone* previous_;
};
