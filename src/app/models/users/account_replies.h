#pragma once

// Replies of the account forms (registration, forgotten password, password change, profile save):
// the body's "code" and "message", and for a refusal the reasons per form field under "errors".

#include "models/json_record.h"

#include <string>
#include <tuple>
#include <vector>

namespace account_replies {

using models::Int;
using models::Rec;
using models::Text;
using models::TextList;

// The reasons of a refusal, per field of the form; "email" first, as the forms show it.
struct Errors : models::Record<Errors> {
    TextList email;
    TextList name;
    TextList gender;
    TextList job;
    TextList phone;
    TextList address;
    TextList dharmaName;
    TextList birthday;
    TextList language;
    TextList nationality;
    TextList skill;
    TextList password;
    TextList checkPassword;
    TextList volunteer;

    static constexpr auto fields() {
        return std::tuple{models::field("email", &Errors::email),
                          models::field("name", &Errors::name),
                          models::field("gender", &Errors::gender),
                          models::field("job", &Errors::job),
                          models::field("phone", &Errors::phone),
                          models::field("address", &Errors::address),
                          models::field("dharma_name", &Errors::dharmaName),
                          models::field("birthday", &Errors::birthday),
                          models::field("language", &Errors::language),
                          models::field("nationality", &Errors::nationality),
                          models::field("skill", &Errors::skill),
                          models::field("password", &Errors::password),
                          models::field("check_password", &Errors::checkPassword),
                          models::field("volunteer", &Errors::volunteer)};
    }
    bool operator==(const Errors&) const = default;

    // Every reason given, field by field in the order above.
    std::vector<std::string> all() const {
        std::vector<std::string> out;
        std::apply(
            [&](const auto&... f) {
                (
                    [&](const TextList& list) {
                        if (!list) return;
                        for (const Text& reason : *list)
                            if (reason) out.push_back(*reason);
                    }(this->*(f.member)),
                    ...);
            },
            fields());
        return out;
    }
};

// A registered student as the registration reply names it.
struct NewUser : models::Record<NewUser> {
    Text account;

    static constexpr auto fields() { return std::tuple{models::field("account", &NewUser::account)}; }
    bool operator==(const NewUser&) const = default;
};

struct Submission : models::Record<Submission> {
    Int code;
    Text message;
    Rec<Errors> errors;
    Rec<NewUser> user;

    static constexpr auto fields() {
        return std::tuple{models::field("code", &Submission::code), models::field("message", &Submission::message),
                          models::field("errors", &Submission::errors), models::field("user", &Submission::user)};
    }
    bool operator==(const Submission&) const = default;

    bool accepted() const { return code == 200; }
};

}  // namespace account_replies

// The readers and writers of these records are compiled once, in account_replies.cpp.
extern template struct models::Record<account_replies::Errors>;
extern template struct models::Record<account_replies::NewUser>;
extern template struct models::Record<account_replies::Submission>;
