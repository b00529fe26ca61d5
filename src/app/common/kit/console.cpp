/*
 * Writes uncategorised lines and turns caught errors into text fit for the console.
 */
#include "common/kit/console.h"

#include "models/json_record.h"
#include "platform/console/console.h"
#include "platform/http/http_client.h"

#include <nlohmann/json.hpp>

namespace kit {

void printLine(const std::string& line) {
    qCInfo(lcConsole).noquote() << QString::fromStdString(line);
}

// Rethrows the error to sort it by type. The JSON handler must precede std::exception, its base,
// or the raw text would be printed; a parse error 101 gives "invalid JSON (error 101)".
QString errorText(std::exception_ptr error) {
    try {
        // Rethrowing a null pointer is undefined behaviour.
        if (!error) return QStringLiteral("no error");
        std::rethrow_exception(error);
    } catch (const platform::http::HttpError& e) {
        return e.text();
    } catch (const models::JsonTypeError& e) {
        return QString::fromUtf8(e.what());
    } catch (const nlohmann::json::exception& e) {
        // Its text may quote the bytes it was reading.
        return QStringLiteral("invalid JSON (error %1)").arg(e.id);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an error that is not an exception");
    }
}

}  // namespace kit
