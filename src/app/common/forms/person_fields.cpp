/*
 * Checks the shared text controllers of a person form and gathers their current texts into the
 * JSON body; body does not validate, so a form that wants the checks calls firstError first.
 */
#include "common/forms/person_fields.h"

#include <QString>

#include <string>

namespace person_fields {

// Bytes would mislead here: one Chinese character takes three in UTF-8 but counts as 1, so it
// fails the minimum of 2. Text is not trimmed, so spaces count.
std::optional<const char*> firstError(const PersonFields& fields) {
    // Lengths in UTF-16 code units, as the fields count them.
    auto length = [](const std::string& text) { return QString::fromStdString(text).size(); };
    const std::string& name = fields.nameController->text();
    const std::string& address = fields.addressController->text();
    // Emptiness is tested before length, as 0 is also below 2 and would get the wrong message.
    if (name.empty()) return "姓名不能为空！";
    if (length(name) < 2) return "姓名长度不能小于2！";
    if (address.empty()) return "地址不能为空！";
    if (length(address) < 5) return "地址长度不能小于5！";
    if (fields.languageController->text().empty()) return "语言不能为空！";
    if (fields.nationalityController->text().empty()) return "国籍不能为空！";
    if (fields.emailController->text().empty()) return "电子邮件不能为空！";
    return std::nullopt;
}

// Fields left blank are sent as empty strings.
nlohmann::ordered_json body(const PersonFields& fields, nlohmann::ordered_json gender,
                            nlohmann::ordered_json birthday) {
    return {{"name", fields.nameController->text()},
            {"gender", std::move(gender)},
            {"job", fields.workController->text()},
            {"phone", fields.phoneController->text()},
            {"address", fields.addressController->text()},
            {"dharma_name", fields.dharmaNameController->text()},
            {"birthday", std::move(birthday)},
            {"language", fields.languageController->text()},
            {"nationality", fields.nationalityController->text()},
            {"email", fields.emailController->text()},
            {"skill", fields.skillController->text()}};
}

}  // namespace person_fields
