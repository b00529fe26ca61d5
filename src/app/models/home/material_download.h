#pragma once

// The teaching materials of one course level ("/auth/material_download?course="): under
// "data"."resource" the scripture texts ("jingben") and the teaching materials ("jiaocai"), each a
// group with a heading and its files.

#include "models/json_record.h"

#include <tuple>

namespace material_download {

using models::JsonList;
using models::Rec;
using models::Text;

// One group: its heading and its files, each a map with "name" (the text shown) and "attr" (the
// download address).
struct Group : models::Record<Group> {
    Text name;
    JsonList links;

    static constexpr auto fields() {
        return std::tuple{models::field("name", &Group::name), models::field("links", &Group::links)};
    }
    bool operator==(const Group&) const = default;
};

struct Resource : models::Record<Resource> {
    Rec<Group> jingben;
    Rec<Group> jiaocai;

    static constexpr auto fields() {
        return std::tuple{models::field("jingben", &Resource::jingben),
                          models::field("jiaocai", &Resource::jiaocai)};
    }
    bool operator==(const Resource&) const = default;
};

struct Data : models::Record<Data> {
    Rec<Resource> resource;

    static constexpr auto fields() { return std::tuple{models::field("resource", &Data::resource)}; }
    bool operator==(const Data&) const = default;
};

// The whole reply body.
struct MaterialDownload : models::Record<MaterialDownload> {
    Rec<Data> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &MaterialDownload::data)}; }
    bool operator==(const MaterialDownload&) const = default;
};

}  // namespace material_download

// The readers and writers of these records are compiled once, in material_download.cpp.
extern template struct models::Record<material_download::Group>;
extern template struct models::Record<material_download::Resource>;
extern template struct models::Record<material_download::Data>;
extern template struct models::Record<material_download::MaterialDownload>;
