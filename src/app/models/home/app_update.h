#pragma once

// The published version of the client ("/auth/appupdate"): under "data" the version's name, the
// Windows client's version ("windName") and its download address ("winLink").

#include "models/json_record.h"

#include <tuple>

namespace app_update {

using models::Int;
using models::Rec;
using models::Text;

struct Release : models::Record<Release> {
    Text name;
    Text windName;
    Text winLink;

    static constexpr auto fields() {
        return std::tuple{models::field("name", &Release::name),
                          models::field("windName", &Release::windName),
                          models::field("winLink", &Release::winLink)};
    }
    bool operator==(const Release&) const = default;
};

// The whole reply body.
struct AppUpdate : models::Record<AppUpdate> {
    Rec<Release> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &AppUpdate::data)}; }
    bool operator==(const AppUpdate&) const = default;
};

// The same reply as the update page reads it: the Windows version is compared as given, so that a
// version of another JSON type is another version rather than an unreadable reply, and "name" is
// not read.
struct WindowsRelease : models::Record<WindowsRelease> {
    models::AnyValue windName;
    Text winLink;

    static constexpr auto fields() {
        return std::tuple{models::field("windName", &WindowsRelease::windName),
                          models::field("winLink", &WindowsRelease::winLink)};
    }
    bool operator==(const WindowsRelease&) const = default;
};

struct WindowsUpdate : models::Record<WindowsUpdate> {
    Rec<WindowsRelease> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &WindowsUpdate::data)}; }
    bool operator==(const WindowsUpdate&) const = default;
};

}  // namespace app_update

// The readers and writers of these records are compiled once, in app_update.cpp.
extern template struct models::Record<app_update::Release>;
extern template struct models::Record<app_update::AppUpdate>;
extern template struct models::Record<app_update::WindowsRelease>;
extern template struct models::Record<app_update::WindowsUpdate>;
