/*
 * Appends one JSON object per line to a file chosen by the service's name. Each Send creates the
 * folder if needed, opens the file, writes and closes it again, so no handle or other state is
 * kept between calls. When the file can't be opened, the event is dropped with a warning and the
 * game goes on.
 */
#include "platform/desktop/jsonl_analytics/jsonl_analytics.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/json_fields.h"
#include "engine/log.h"

namespace Engine {

namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::string dataFolder)
    : _folder((std::filesystem::path(std::move(dataFolder)) / "analytics").string()) {}

std::string JsonlAnalytics::PathOf(const std::string& service) const {
    return (std::filesystem::path(_folder) / (service + ".jsonl")).string();
}

void JsonlAnalytics::Send(const std::string& service, const std::string& event, const ValueMap& parameters) {
    std::error_code error;
    // The error is not checked here, because a folder that couldn't be made shows up as a failed
    // open just below.
    std::filesystem::create_directories(_folder, error);
    std::ofstream file(PathOf(service), std::ios::app);
    if (!file) {
        PlatformLog::Warning("JsonlAnalytics - Cannot write " + PathOf(service));
        return;
    }
    // ordered_json keeps the keys in this order; the plain json type would sort them by name.
    nlohmann::ordered_json line{{"time", UtcNow()}, {"event", event}, {"parameters", ToJsonValue(Value(parameters))}};
    // Names and texts from the game may hold broken UTF-8; they are written with replacements.
    file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    file.flush();
}

}  // namespace Engine
