#include "shared/json/json_text.h"

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::json {

namespace {

// Builds the value from the parser's events. Members of an object are collected with plain
// (movable) keys and moved into the ordered map once the object is complete: the map's elements
// have constant keys, so a growing map would copy every value, deep ones included, each time it
// grows.
class Builder {
  public:
    bool null() { return place(Json()); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return place(Json(value)); }
    bool string(std::string& value) { return place(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return place(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(true); }
    bool key(std::string& name) {
        frames_.back().key(std::move(name));
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The parser's own message quotes the text around the error.
        error_ = "not valid JSON at byte " + std::to_string(position);
        return false;
    }

    Json& result() { return root_; }
    const std::string& error() const { return error_; }

  private:
    // Objects of up to this many keys find a repeated key by comparing; larger ones by a hash.
    static constexpr std::size_t kLinearKeys = 16;

    struct Frame {
        bool isObject = false;
        std::vector<Json> items;
        std::vector<std::pair<std::string, Json>> members;
        std::unordered_map<std::string, std::size_t> index;  // filled past kLinearKeys
        std::size_t slot = 0;                                // the member the next value goes to

        void key(std::string name) {
            if (members.size() < kLinearKeys) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    if (members[i].first == name) {
                        slot = i;
                        return;
                    }
                }
            } else {
                if (index.empty()) {
                    for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
                }
                const auto [found, added] = index.try_emplace(name, members.size());
                if (!added) {
                    slot = found->second;
                    return;
                }
            }
            slot = members.size();
            members.emplace_back(std::move(name), Json());
        }

        Json take() {
            if (!isObject) {
                Json out = Json::array();
                out.get_ref<Json::array_t&>().swap(items);
                return out;
            }
            Json out = Json::object();
            auto& map = out.get_ref<Json::object_t&>();
            map.reserve(members.size());
            for (auto& [name, value] : members) map.emplace_back(std::move(name), std::move(value));
            return out;
        }
    };

    bool open(bool isObject) {
        if (frames_.size() >= kMaxDepth) {
            error_ = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        frames_.emplace_back().isObject = isObject;
        return true;
    }

    bool close() {
        Json done = frames_.back().take();
        frames_.pop_back();
        return place(std::move(done));
    }

    bool place(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
        } else if (Frame& top = frames_.back(); top.isObject) {
            top.members[top.slot].second = std::move(value);
        } else {
            top.items.push_back(std::move(value));
        }
        return true;
    }

    std::deque<Frame> frames_;
    Json root_;
    std::string error_;
};

}  // namespace

std::optional<Json> parse(std::string_view text, std::string* error) {
    Builder builder;
    const bool complete = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!complete) {
        if (error) *error = builder.error().empty() ? std::string("not valid JSON") : builder.error();
        return std::nullopt;
    }
    return std::move(builder.result());
}

Json parseOrThrow(std::string_view text) {
    std::string error;
    std::optional<Json> value = parse(text, &error);
    if (!value) throw ParseError("JSON text " + error);
    return std::move(*value);
}

}  // namespace platform::json
