#pragma once

// The text fields of a student's details, as the profile form and the registration form both take
// them: one text controller and one focus node a field. The controllers are shared by every clone of
// a form's state, so typed text survives rebuilds.

#include "ui/core/controllers.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

struct PersonFields {
    std::shared_ptr<ui::TextController> nameController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> nameFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> workController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> workFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> phoneController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> phoneFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> addressController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> addressFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> dharmaNameController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> dharmaNameFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> languageController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> languageFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> nationalityController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> nationalityFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> emailController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> emailFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> skillController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> skillFocusNode = ui::FocusNode::create();
};

namespace person_fields {

// The first check the fields fail, in the forms' order (name, address, language, nationality,
// email); none when they pass.
std::optional<const char*> firstError(const PersonFields& fields);

// The fields as the service takes them, with the form's own `gender` and `birthday` values in their
// places: "name", "gender", "job", "phone", "address", "dharma_name", "birthday", "language",
// "nationality", "email", "skill". The caller adds what its form sends after them.
nlohmann::ordered_json body(const PersonFields& fields, nlohmann::ordered_json gender,
                            nlohmann::ordered_json birthday);

}  // namespace person_fields
