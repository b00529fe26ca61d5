/*
 * Plays a college service from sample data held in memory. The constructor loads three JSON
 * documents, and installCollege registers the college's routes, most of them wrapped in authed(),
 * which turns a bearer token into the stored student record and hands that to the handler.
 * Handlers read and change the same JSON tree, so what one request writes the next one sees, while
 * the shape functions copy stored records into the form a client receives. New records take their
 * ids from the shared counter nextId_. Handlers must run one at a time, since they pass around
 * pointers into that tree.
 */
#include "sample_service.h"

#include "assets.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

namespace sample_service {

using loopback_http::Request;
using loopback_http::Response;

namespace {

// Used for the root handed to clients, for the registered routes and for the fallback's choice of
// answer, so the three cannot drift apart.
const QByteArray kCollege = "/college/api";

std::string s(const QString& text) {
    return text.toStdString();
}
// Gives an empty text for anything that is not a JSON string, including null. Callers can
// therefore pass a field with a default of Json() and test only for emptiness; the number 5 also
// reads as empty, which is why ids go through idOf() instead.
QString q(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Local time without a zone, in a fixed width such as "2026-09-01T08:00:00". Because of that width
// a plain text comparison orders these values by time, which discussPage() and the search for the
// latest merit grade rely on, and the first ten characters are the day.
QString now() {
    return QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss");
}

Response reply(const Json& body, int status = 200, const QByteArray& reason = "OK") {
    return Response::json(QByteArray::fromStdString(body.dump()), status, reason);
}

// Null data leaves the key "data" out of the body altogether, so ok(nullptr, "...") answers with
// just a code and a message.
Response ok(Json data = nullptr, const char* message = "OK") {
    Json body = {{"code", 200}, {"message", message}};
    if (!data.is_null()) body["data"] = std::move(data);
    return reply(body);
}

// A refusal the client reads from the body: the reply itself is "200 OK".
Response refuse(int code, const char* message, Json errors = nullptr) {
    // Only the code inside the body tells of the refusal. A client that looks at the HTTP status
    // alone takes it for success, in contrast to notFound(), badRequest() and the 401 and 403 of
    // authed(), which set the status as well.
    Json body = {{"code", code}, {"message", message}};
    if (!errors.is_null()) body["errors"] = std::move(errors);
    return reply(body);
}

Response notFound(const char* message = "资源不存在") {
    return reply({{"code", 404}, {"message", message}}, 404, "Not Found");
}

Response badRequest(const char* message) {
    return reply({{"code", 400}, {"message", message}}, 400, "Bad Request");
}

// Form bodies: "+" is a blank, everything else percent-decoded.
std::map<QString, QString> form(const Request& request) {
    std::map<QString, QString> fields;
    QByteArray body = request.body;
    // This must come before percent-decoding, or a real plus sign sent as "%2B" would turn into a
    // blank too. "a+b%2Bc" ends up as "a b+c".
    body.replace('+', ' ');
    // The body is split while still encoded, so "%26" and "%3D" inside a value do not act as
    // separators. Empty pairs are skipped, a key without "=" gets an empty value, and only the
    // first "=" divides: "k=x=y" stores "x=y" under "k".
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty()) continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // When a key is sent twice the later value replaces the earlier one.
        fields[QUrl::fromPercentEncoding(key)] = QUrl::fromPercentEncoding(value);
    }
    return fields;
}

std::optional<Json> jsonBody(const Request& request) {
    // A blank body counts as an object without fields, so the handler's own field checks decide
    // the answer. Broken JSON, and valid JSON that is no object such as a list, both come out as
    // nullopt.
    if (request.body.trimmed().isEmpty()) return Json::object();
    try {
        Json body = Json::parse(request.body.toStdString());
        if (body.is_object()) return body;
    } catch (const Json::exception&) {
    }
    return std::nullopt;
}

// A missing key gives an empty text, which toInt() then reads as 0; callers clamp or compare with
// that in mind. Unlike form(), this leaves a plus sign in the query as a plus sign.
QString queryValue(const Request& request, const QString& key) {
    return request.query().queryItemValue(key, QUrl::FullyDecoded);
}

// Ids arrive as numbers or as decimal texts.
std::optional<qint64> idOf(const Json& value) {
    // Accepts 12 and " 12 " alike. A fraction such as 12.5, a text such as "12a", null and a
    // missing field passed as Json() all give nullopt, so callers can test number and presence in
    // one step.
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_string()) {
        bool okay = false;
        const qint64 id = q(value).trimmed().toLongLong(&okay);
        if (okay) return id;
    }
    return std::nullopt;
}

// A path part that is no number becomes 0, which is then looked up like any other id and normally
// ends in the handler's not-found answer.
int intParam(const Request& request, const char* name) {
    return request.param(name).toInt();
}

// Returns a pointer to the stored element, not a copy, so writing through it changes the data for
// later requests. The pointer holds only until an element is added to or erased from that list, as
// either may move the others. Elements without an integer id are passed over, and null means no
// match.
Json* findById(Json& list, qint64 id) {
    for (Json& item : list)
        if (item.value("id", Json()).is_number_integer() && item["id"].get<qint64>() == id) return &item;
    return nullptr;
}

QString substitute(QString text, const Roots& roots, const QString& site) {
    // A picture written into the content itself, as the notices' editors embed them.
    const QString inlinePicture =
        "data:image/png;base64," + QString::fromLatin1(makePicture(QColor("#6a9a5b"), 640, 400).toBase64());
    // Dropping "https:" leaves an address that begins with "//host", which takes the scheme of the
    // page that shows it. The picture goes in last, so its long base64 text is not searched for
    // the other two placeholders.
    return text.replace("{{media}}", QString(roots.media).remove("https:"))
        .replace("{{site}}", site)
        .replace("{{inline-picture}}", inlinePicture);
}

}  // namespace

Roots rootsFor(const QString& site) {
    QString media = site;
    media.replace("http://", "https://");
    return {site + kCollege,
            site + "/catalogue/api/belrosa/",
            site + "/fine/blog/wp-json/wp/v2",
            site + "/culture/wp-json/wp/v2",
            site + "/site",
            media + "/media"};
}

// The roots are computed from options_ and not from the parameter, which has been moved from by
// then. This needs options_ to be declared before roots_ in the class, and both must be ready
// before load() fills in the placeholders.
SampleService::SampleService(Options options)
    : options_(std::move(options)), roots_(rootsFor(options_.site)) {
    college_ = load(":/sample-service/college.json");
    catalogue_ = load(":/sample-service/catalogue.json");
    blogs_ = load(":/sample-service/blogs.json");
}

// Placeholders are replaced in the raw text before it is parsed, so a replacement must not contain
// quotes or backslashes; addresses and base64 have neither. A resource that cannot be opened
// throws std::runtime_error and malformed JSON throws from parse(), so a constructed service has
// all its data.
Json SampleService::load(const char* resource) const {
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing sample data ") + resource);
    const QString text = substitute(QString::fromUtf8(file.readAll()), roots_, options_.site);
    return Json::parse(text.toStdString());
}

void SampleService::install(loopback_http::Server& server) {
    installCollege(server);
    installCatalogue(server);
    installBlogs(server);
    installFiles(server);
    // Both answers carry the status 404, but below the college prefix the body is JSON with a code
    // and a message, as college clients expect, and elsewhere it is plain text.
    server.setHandler([](const Request& request) {
        if (request.path().startsWith(kCollege)) return notFound("接口不存在");
        return Response::text("no such page on the sample service", 404, "Not Found");
    });
}

// ---- accounts and tokens ----

QString SampleService::issueToken(int studentId) {
    // 24 random bytes give a token of 48 hex digits. The array starts uninitialised and is filled
    // completely by the loop. One student may hold several tokens at once, since an entry maps a
    // token to a student and adding one removes no other.
    QByteArray random(24, Qt::Uninitialized);
    for (char& c : random) c = char(QRandomGenerator::global()->bounded(256));
    const QString token = QString::fromLatin1(random.toHex());
    tokens_[token] = studentId;
    return token;
}

loopback_http::Handler SampleService::authed(Authed handler, bool write) {
    // The returned handler keeps a copy of the wrapped one and a pointer to this service. The
    // student is looked up anew on each request, so the handler gets the current stored record and
    // may change it in place.
    return [this, handler = std::move(handler), write](const Request& request) {
        const QByteArray header = request.header("Authorization");
        // The seven characters of "Bearer " are cut off before the lookup. A missing header,
        // another scheme and an unknown token all lead to end() and so to the same 401.
        const auto found =
            header.startsWith("Bearer ") ? tokens_.find(QString::fromLatin1(header.mid(7))) : tokens_.end();
        Json* who = found == tokens_.end() ? nullptr : student(found->second);
        if (!who) return reply({{"code", 401}, {"message", "Unauthenticated."}}, 401, "Unauthorized");
        // Routes registered with write = true turn guests away here, before the handler runs, so
        // those handlers need no guest check of their own. A new route that changes a student's
        // data must pass the flag too.
        if (write && (*who)["guest"].get<bool>())
            return reply({{"code", 403}, {"message", "游客账户不能提交，请注册正式账户"}}, 403, "Forbidden");
        return handler(request, *who);
    };
}

// Like course() and unit() below, gives access to the stored record itself, or null for an unknown
// id. Adding a student may move the records, so the pointer must not be kept across that.
Json* SampleService::student(int id) {
    return findById(college_["students"], id);
}
Json* SampleService::course(int id) {
    return findById(college_["courses"], id);
}
Json* SampleService::unit(int id) {
    return findById(college_["units"], id);
}

// Returns a copy, and JSON null for an unknown id, so an answer built from it then holds "level":
// null instead of failing.
Json SampleService::level(int id) const {
    for (const Json& l : college_["levels"])
        if (l["id"] == id) return l;
    return nullptr;
}

// Joins the stored profile with the student's id and level: "course_level" is the bare number,
// "level" the full record found by it. The keys are read through a const Json, where a missing key
// is not allowed, so each stored profile must have all of those named here.
Json SampleService::profile(const Json& st) const {
    const Json& p = st["profile"];
    return {{"student", st["id"]},
            {"dharma_name", p["dharma_name"]},
            {"gender", p["gender"]},
            {"nationality", p["nationality"]},
            {"phone", p["phone"]},
            {"birthday", p["birthday"]},
            {"address", p["address"]},
            {"language", p["language"]},
            {"job", p["job"]},
            {"skill", p["skill"]},
            {"course_level", st["level"]},
            {"stay_in_school", p["stay_in_school"]},
            {"created_at", p["created_at"]},
            {"updated_at", p["updated_at"]},
            {"level", level(st["level"].get<int>())}};
}

// The same record as profile() without the dharma name, phone, birthday, job and skill. The
// elective course answer uses this form.
Json SampleService::shortProfile(const Json& st) const {
    const Json& p = st["profile"];
    return {{"student", st["id"]},
            {"gender", p["gender"]},
            {"nationality", p["nationality"]},
            {"address", p["address"]},
            {"language", p["language"]},
            {"course_level", st["level"]},
            {"stay_in_school", p["stay_in_school"]},
            {"created_at", p["created_at"]},
            {"updated_at", p["updated_at"]},
            {"level", level(st["level"].get<int>())}};
}

// The keys are listed one by one rather than copied as a whole, which keeps the stored password
// and the guest flag out of the answers. The caller chooses what goes under "data": the full or
// the short profile.
Json SampleService::account(const Json& st, Json data) const {
    return {{"id", st["id"]},
            {"name", st["name"]},
            {"account", st["account"]},
            {"email", st["email"]},
            {"created_at", st["created_at"]},
            {"updated_at", st["updated_at"]},
            {"data", std::move(data)}};
}

Json SampleService::userRecord(const Json& st) const {
    return account(st, profile(st));
}

// Looks among the students first and then among the forum's other writers, who have no entry that
// /login could match. An unknown id gives null, so a post by a missing writer can still be shown.
// Writers without dates of their own get a fixed default.
Json SampleService::author(int id) {
    const Json* who = student(id);
    if (!who) who = findById(college_["forum"]["others"], id);
    if (!who) return nullptr;
    return {{"id", id},
            {"name", (*who)["name"]},
            {"account", (*who)["account"]},
            {"email", (*who)["email"]},
            {"created_at", who->value("created_at", "2024-09-01T08:00:00")},
            {"updated_at", who->value("updated_at", "2024-09-01T08:00:00")}};
}

// ---- courses ----

Json SampleService::content(const Json& c) const {
    const Json& k = c["content"];
    // The number of stored episodes decides three fields. Twelve episodes give ep 12, start_ep 1
    // and end_ep 12; a course without any gives 0 for all three instead of claiming a first
    // episode.
    const int episodes = int(c.value("episodes", Json::array()).size());
    return {{"id", k["id"]},
            {"sn", k["sn"]},
            {"title", k["title"]},
            {"ep", episodes},
            {"start_ep", episodes ? 1 : 0},
            {"end_ep", episodes},
            {"type", k["type"]},
            {"teacher", k["teacher"]},
            {"created_at", "2024-08-01T00:00:00"},
            {"updated_at", "2026-08-01T00:00:00"}};
}

// A medium's id is its course content id times 100 plus the episode, so that the episode
// player's neighbours (id - 1, id + 1) are the neighbouring episodes of the same course.
Json SampleService::episodeMedium(const Json& c, const Json& episode) const {
    // Content 31 and episode 4 give 3104. The scheme keeps courses apart only while episode
    // numbers stay below 100: episode 101 of content 31 would be 3201, the same as episode 1 of
    // content 32.
    const int contentId = c["content"]["id"].get<int>();
    return {{"id", contentId * 100 + episode["ep"].get<int>()},
            {"course_data", contentId},
            {"ep", episode["ep"]},
            {"attr", "/" + episode["file"].get<std::string>()}};
}

// Extends content() by the lists of episodes and of further files. content() accepts a course
// without "episodes", but here both "episodes" and "resources" must be present.
Json SampleService::contentWithMedia(const Json& c) const {
    Json j = content(c);
    Json medias = Json::array();
    for (const Json& e : c["episodes"]) medias.push_back(episodeMedium(c, e));
    Json resources = Json::array();
    const int contentId = c["content"]["id"].get<int>();
    int index = 0;
    // A resource's own id counts its position in the list, while "media" names the episode it
    // belongs to by the formula of episodeMedium(). The second resource of content 31, made for
    // episode 5, gets the id 3102 and the media 3105. The two formulas share a number range, so
    // the ids must not be mixed.
    for (const Json& r : c["resources"]) {
        ++index;
        resources.push_back({{"id", contentId * 100 + index},
                             {"course_data", contentId},
                             {"media", contentId * 100 + r["ep"].get<int>()},
                             {"ep", r["ep"]},
                             {"type", r["type"]},
                             {"attr", "/" + r["file"].get<std::string>()},
                             {"created_at", "2024-08-01T00:00:00"},
                             {"updated_at", "2026-08-01T00:00:00"}});
    }
    j["get_medias"] = std::move(medias);
    j["resources"] = std::move(resources);
    return j;
}

// "course_data" is only the content's id here; callers that need the content itself add it under a
// key of their own. A course without a remark or a report maximum gets null for it, so the keys
// are present in either case.
Json SampleService::courseShape(const Json& c) const {
    return {{"id", c["id"]},
            {"level", c["level"]},
            {"course_data", c["content"]["id"]},
            {"report", c["report"]},
            {"compulsory", c["compulsory"]},
            {"remark", c.value("remark", Json())},
            {"created_at", "2024-08-01T00:00:00"},
            {"updated_at", "2026-08-01T00:00:00"},
            {"report_maximum", c.value("report_maximum", Json())}};
}

// The stored "course" goes out under the name "curricula". The loop looks the course up by hand
// because course() is not const; if there is no such course the two ids taken from it become null.
Json SampleService::unitShape(const Json& u) const {
    const Json* c = nullptr;
    for (const Json& k : college_["courses"])
        if (k["id"] == u["course"]) c = &k;
    return {{"id", u["id"]},
            {"student", u["student"]},
            {"curricula", u["course"]},
            {"grade", u["grade"]},
            {"done", u["done"]},
            {"done_ep", u["done_ep"]},
            {"created_at", u["created_at"]},
            {"updated_at", u["updated_at"]},
            {"content", u["content"]},
            {"respond", u["respond"]},
            {"report_date", u["report_date"]},
            {"respond_date", u["respond_date"]},
            {"course_data_id", c ? (*c)["content"]["id"] : Json()},
            {"course_levels_id", c ? (*c)["level"] : Json()}};
}

// Nests three levels: the unit, its course, and the course's content with media under
// "coursedata". For an unknown course the key "course" is left out.
Json SampleService::enrolledUnit(const Json& u) {
    Json j = unitShape(u);
    if (const Json* c = course(u["course"].get<int>())) {
        Json withContent = courseShape(*c);
        withContent["coursedata"] = contentWithMedia(*c);
        j["course"] = std::move(withContent);
    }
    return j;
}

// Falls back to the first host for an unknown id, so the list of hosts must not be empty.
Json SampleService::line(int hostId) const {
    for (const Json& h : college_["hosts"])
        if (h["id"] == hostId) return h;
    return college_["hosts"][0];
}

// Builds the whole classroom answer: the student, all enrolled units with their courses, the line
// in use and the lines to choose from. Unit ids that lead to no stored unit are skipped.
Json SampleService::classroom(Json& st, int hostId) {
    Json user = userRecord(st);
    Json units = Json::array();
    for (const Json& id : st["units"])
        if (const Json* u = unit(id.get<int>())) units.push_back(enrolledUnit(*u));
    user["this_curriculas"] = std::move(units);
    return {{"user", std::move(user)},
            {"host", hostId},
            {"host_attr", line(hostId)},
            {"hosts", college_["hosts"]}};
}

// ---- forum ----

Json SampleService::post(const Json& p, bool repliesWithAuthors) {
    // The list view asks for replies without the writers' names and the single view for replies
    // with them. An answer for a page of posts thus avoids repeating an author record for every
    // reply.
    Json replies = Json::array();
    for (const Json& r : p["replies"]) {
        Json reply = {{"id", r["id"]},
                      {"post", p["id"]},
                      {"student", r["student"]},
                      {"content", r["content"]},
                      {"created_at", r["created_at"]},
                      {"updated_at", r.value("updated_at", r["created_at"])}};
        if (repliesWithAuthors) reply["get_student_name"] = author(r["student"].get<int>());
        replies.push_back(std::move(reply));
    }
    Json last = nullptr;
    if (!replies.empty()) {
        // The last reply is a copy that gets its writer's name whatever the flag says, so the list
        // view can show who answered last even though its replies have no names.
        last = replies.back();
        last.erase("get_student_name");
        last["get_student_name"] = author(last["student"].get<int>());
    }
    // Stays null when the post's type matches no board.
    Json board = nullptr;
    for (const Json& b : college_["forum"]["boards"])
        if (b["id"] == p["type"])
            board = {
                {"id", b["id"]},
                {"name", b["name"]},
                {"created_at", "2024-08-01T00:00:00"},
                {"updated_at", "2024-08-01T00:00:00"},
                {"image", s(options_.site) + "/images/board-" + std::to_string(b["id"].get<int>()) + ".png"}};
    // The entries in the braces are evaluated from top to bottom. "last_replies" reads the list
    // and "replies" moves it away, so the first has to stay above the second.
    return {{"id", p["id"]},
            {"type", p["type"]},
            {"student", p["student"]},
            {"title", p["title"]},
            {"content", p["content"]},
            {"last_replies", replies.empty() ? Json() : replies.back()["id"]},
            {"created_at", p["created_at"]},
            {"updated_at", p.value("updated_at", p["created_at"])},
            {"student_name", author(p["student"].get<int>())},
            {"replies", std::move(replies)},
            {"last_reply", std::move(last)},
            {"type_name", std::move(board)}};
}

// Sorts the posts it is given, cuts out one page and wraps it with paging data. The callers have
// already done the filtering and raised page and perPage to at least 1; a perPage of 0 would
// divide by zero below.
Json SampleService::discussPage(Json& st, std::vector<const Json*> posts, int page, int perPage,
                                const QString& type, const QString& search, const QString& path) {
    // Newest first. The times are compared as text, which works while they share one fixed-width
    // format.
    std::sort(posts.begin(), posts.end(),
              [](const Json* a, const Json* b) { return (*a)["created_at"] > (*b)["created_at"]; });
    const int total = int(posts.size());
    // Rounds up, and gives one page even for an empty list. With 23 posts at 10 a page this is (23
    // + 9) / 10 = 3; page 3 then starts at index 20, holds three posts and reports "from" 21 and
    // "to" 23.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    const int from = (page - 1) * perPage;
    Json data = Json::array();
    // A page past the last one starts at or beyond total, so the loop adds nothing and the answer
    // has an empty list with null for "from" and "to".
    for (int i = from; i < std::min(total, from + perPage); ++i) data.push_back(post(*posts[i], false));
    const std::string base = s(roots_.college) + s(path);
    // The addresses carry the page number only, not the board, the search text or the page size.
    auto pageUrl = [&](int n) { return base + "?page=" + std::to_string(n); };
    Json types = Json::array();
    for (const Json& b : college_["forum"]["boards"]) types.push_back({{"id", b["id"]}, {"type", b["name"]}});
    // Has to be read before data is moved into the answer below, as the moved-from list would look
    // empty.
    const bool any = !data.empty();
    return {{"news", Json::array()},
            {"posts",
             {{"current_page", page},
              {"data", std::move(data)},
              {"first_page_url", pageUrl(1)},
              {"from", any ? Json(from + 1) : Json()},
              {"last_page", lastPage},
              {"last_page_url", pageUrl(lastPage)},
              {"next_page_url", page < lastPage ? Json(pageUrl(page + 1)) : Json()},
              {"path", base},
              {"per_page", perPage},
              {"to", any ? Json(std::min(total, from + perPage)) : Json()},
              {"total", total}}},
            {"type", s(type)},
            {"types", std::move(types)},
            {"search", s(search)},
            {"sort_column", "created_at"},
            {"sort_type", "desc"},
            {"per_page", perPage},
            {"user", account(st, profile(st))}};
}

// ---- merit record ----

Json SampleService::meritSummary(const Json& book) const {
    return {{"id", book["id"]},
            {"name", book["name"]},
            {"img", book["img"]},
            {"created_at", "2024-08-01T00:00:00"},
            {"updated_at", "2024-08-01T00:00:00"}};
}

Json SampleService::meritBook(const Json& book) const {
    // Stored items know neither their book nor their group, so both are added here.
    auto item = [&](const Json& i, const Json& group) {
        return Json{{"id", i["id"]},
                    {"merit", book["id"]},
                    {"group", group},
                    {"item", i["item"]},
                    {"created_at", "2024-08-01T00:00:00"},
                    {"updated_at", "2024-08-01T00:00:00"}};
    };
    Json j = meritSummary(book);
    Json groups = Json::array();
    for (const Json& g : book["item_group"]) {
        Json items = Json::array();
        for (const Json& i : g["item"]) items.push_back(item(i, g["id"]));
        groups.push_back({{"id", g["id"]},
                          {"merit", book["id"]},
                          {"name", g["name"]},
                          {"created_at", "2024-08-01T00:00:00"},
                          {"updated_at", "2024-08-01T00:00:00"},
                          {"item", std::move(items)}});
    }
    Json items = Json::array();
    // Items that stand directly in the book, outside any group, go out with the group 0.
    for (const Json& i : book["item"]) items.push_back(item(i, 0));
    j["item_group"] = std::move(groups);
    j["item"] = std::move(items);
    return j;
}

// Both conditions are needed: an item a student has added belongs to that student and to one book,
// and must not show up for others or in another book.
Json SampleService::ownItems(int studentId, int bookId) const {
    Json items = Json::array();
    for (const Json& i : college_["merit"]["custom_items"])
        if (i["student"] == studentId && i["merit"] == bookId)
            items.push_back({{"id", i["id"]},
                             {"merit", i["merit"]},
                             {"student", i["student"]},
                             {"item", i["item"]},
                             {"created_at", i.value("created_at", "2026-09-01T08:00:00")},
                             {"updated_at", i.value("updated_at", "2026-09-01T08:00:00")}});
    return items;
}

Json* SampleService::meritBookById(int id) {
    return findById(college_["merit"]["books"], id);
}

// Collects what counts as the full book for one student: grouped items, loose items and the
// student's own. The result is the base of the percentage in a day's record, so it differs between
// students who added different items. The set also puts the ids in ascending order, which fixes
// the order of the stored lists.
std::set<qint64> SampleService::meritItemIds(const Json& book, int studentId) const {
    std::set<qint64> ids;
    for (const Json& g : book["item_group"])
        for (const Json& i : g["item"]) ids.insert(i["id"].get<qint64>());
    for (const Json& i : book["item"]) ids.insert(i["id"].get<qint64>());
    for (const Json& i : ownItems(studentId, book["id"].get<int>())) ids.insert(i["id"].get<qint64>());
    return ids;
}

// ---- elective courses ----

Json SampleService::electiveAnswer(Json& st) {
    // Splits the offered courses into those the student has chosen and those still open, and adds
    // the regular units for comparison. The two lambdas give an offered course the same keys that
    // content() and courseShape() give a regular one.
    const Json& electives = college_["electives"];
    auto offeredContent = [](const Json& offered) {
        const Json& k = offered["content"];
        return Json{{"id", k["id"]},
                    {"sn", k["sn"]},
                    {"title", k["title"]},
                    {"ep", 8},
                    {"start_ep", 1},
                    {"end_ep", 8},
                    {"type", k["type"]},
                    {"teacher", k["teacher"]},
                    {"created_at", "2026-08-20T00:00:00"},
                    {"updated_at", "2026-08-20T00:00:00"}};
    };
    auto offeredCourse = [](const Json& offered) {
        return Json{{"id", offered["id"]},
                    {"level", offered["level"]},
                    {"course_data", offered["content"]["id"]},
                    {"report", offered["report"]},
                    {"compulsory", offered["compulsory"]},
                    {"remark", offered["remark"]},
                    {"created_at", "2026-08-20T00:00:00"},
                    {"updated_at", "2026-08-20T00:00:00"},
                    {"report_maximum", 0}};
    };
    // Filled while the choices are gathered and then used to keep these courses out of the open
    // list, so the first loop has to finish before the second begins.
    std::set<qint64> chosenIds;
    Json chosen = Json::array();
    for (const Json& c : electives["chosen"]) {
        if (c["student"] != st["id"]) continue;
        const Json* offered = nullptr;
        for (const Json& o : electives["offered"])
            if (o["id"] == c["curricula"]) offered = &o;
        // A choice whose course is no longer offered is left out, since there is no title or level
        // to show for it.
        if (!offered) continue;
        chosenIds.insert(c["curricula"].get<qint64>());
        chosen.push_back({{"id", c["id"]},
                          {"student", c["student"]},
                          {"curricula", c["curricula"]},
                          {"done", 0},
                          {"created_at", c["created_at"]},
                          {"updated_at", c["updated_at"]},
                          {"course_data_id", (*offered)["content"]["id"]},
                          {"course_levels_id", (*offered)["level"]},
                          {"course_data", offeredContent(*offered)},
                          {"course", offeredCourse(*offered)}});
    }
    Json open = Json::array();
    for (const Json& o : electives["offered"]) {
        if (chosenIds.count(o["id"].get<qint64>())) continue;
        open.push_back({{"id", o["id"]},
                        {"level", o["level"]},
                        {"course_data", offeredContent(o)},
                        {"report", o["report"]},
                        {"compulsory", o["compulsory"]},
                        {"remark", o["remark"]},
                        {"created_at", "2026-08-20T00:00:00"},
                        {"updated_at", "2026-08-20T00:00:00"}});
    }
    // Regular units whose id or course leads nowhere are dropped without an error; course() is
    // asked only if the unit was found.
    Json units = Json::array();
    for (const Json& id : st["units"]) {
        const Json* u = unit(id.get<int>());
        const Json* c = u ? course((*u)["course"].get<int>()) : nullptr;
        if (!c) continue;
        units.push_back({{"id", (*u)["id"]},
                         {"student", (*u)["student"]},
                         {"curricula", (*u)["course"]},
                         {"done", (*u)["done"]},
                         {"created_at", (*u)["created_at"]},
                         {"updated_at", (*u)["updated_at"]},
                         {"course_data_id", (*c)["content"]["id"]},
                         {"course_levels_id", (*c)["level"]},
                         {"course_data", content(*c)},
                         {"course", courseShape(*c)}});
    }
    Json user = account(st, shortProfile(st));
    user["this_curriculas"] = std::move(units);
    return {{"user", std::move(user)},
            {"config", electives["config"]},
            {"curricula", std::move(open)},
            {"has_curricula", std::move(chosen)},
            {"tips", electives["tips"]}};
}

// ---- score reports ----

QByteArray SampleService::scoreReport(const Json& st, bool wholeHistory) {
    // Bookmarks refer to pages by an index that starts at 0, so pages and bookmarks have to grow
    // in step. The cover page comes first and takes index 0, where the overview bookmark points.
    QList<PdfPage> pages;
    QList<PdfBookmark> marks;
    const QString name = wholeHistory ? q(college_["scores"]["export_all_pdf_name"])
                                      : q(college_["scores"]["export_year_pdf_name"]);
    pages.append({{"Score report", QString("Student %1").arg(q(st["account"])),
                   wholeHistory ? "All years" : "Year 2026", QString("Generated %1").arg(now())}});
    PdfBookmark overview{name, 0, {}};
    for (const Json& levelId : st["history"]) {
        const Json l = level(levelId.get<int>());
        // The yearly report keeps only the student's present level out of the history; the full
        // one has a page for each level in it.
        if (!wholeHistory && levelId != st["level"]) continue;
        // The size is read before the page is appended and is thus the index the page will get.
        // With only the cover in the list it is 1, the second page.
        PdfBookmark levelMark{q(l["level"]), int(pages.size()), {}};
        PdfPage page{{QString("Level %1 (%2)").arg(levelId.get<int>()).arg(q(l["code"]))}};
        for (const Json& unitId : st["units"]) {
            const Json* u = unit(unitId.get<int>());
            const Json* c = u ? course((*u)["course"].get<int>()) : nullptr;
            if (!c || (*c)["level"] != levelId) continue;
            // The grade itself is not printed: "-" stands for none and "see client" for an
            // existing one.
            page.lines.append(
                QString("%1   grade: %2")
                    .arg(q((*c)["content"]["sn"]), q((*u)["grade"]).isEmpty() ? "-" : "see client"));
            // The course bookmarks point to the same page as their level, which holds because that
            // page is appended only after this loop.
            levelMark.children.append(
                {q((*c)["content"]["sn"]) + " " + q((*c)["content"]["title"]), int(pages.size()), {}});
        }
        pages.append(page);
        marks.append(levelMark);
    }
    // The overview goes in front of the level bookmarks, so the outline starts with the name of
    // the report.
    marks.prepend(overview);
    return makePdf(pages, marks);
}

// ---- the college service's endpoints ----

void SampleService::installCollege(loopback_http::Server& server) {
    // The three helpers below capture this by reference, which is fine because they run only
    // inside this function. The handlers given to them stay in the server after it returns, so
    // they must capture local things by value.
    const QByteArray auth = kCollege + "/auth";
    auto onGet = [&](const char* path, loopback_http::Handler h) {
        server.route("GET", auth + path, std::move(h));
    };
    auto onPost = [&](const char* path, loopback_http::Handler h) {
        server.route("POST", auth + path, std::move(h));
    };
    auto onDelete = [&](const char* path, loopback_http::Handler h) {
        server.route("DELETE", auth + path, std::move(h));
    };

    // Accounts.
    onPost("/login", [this](const Request& r) {
        const auto f = form(r);
        const QString accountText = f.count("account") ? f.at("account") : QString();
        const QString password = f.count("password") ? f.at("password") : QString();
        // Missing form fields arrive as empty texts and are compared like any others; both account
        // and password must match. A login adds a token and leaves earlier ones of the same
        // student valid, so several devices can be signed in together.
        for (Json& st : college_["students"]) {
            if (q(st["account"]) != accountText || q(st["password"]) != password) continue;
            return reply({{"code", 200},
                          {"message", "登录成功"},
                          {"access_token", s(issueToken(st["id"].get<int>()))},
                          {"token_type", "bearer"},
                          {"expires_in", 1209600},
                          {"user", userRecord(st)}});
        }
        // A wrong login is a refusal in the body of a 200 reply, not the HTTP 401 that authed()
        // gives for a bad token. Unknown account and wrong password get the same text.
        return refuse(401, "账号或密码错误");
    });
    // The old token is removed before the new one is made, so the next request must already use
    // the new one. Erasing it here is possible because authed() no longer needs its entry: st
    // refers to the student record, not to the token map.
    onPost("/refresh", authed([this](const Request& r, Json& st) {
               tokens_.erase(QString::fromLatin1(r.header("Authorization").mid(7)));
               return reply({{"code", 200},
                             {"message", "OK"},
                             {"access_token", s(issueToken(st["id"].get<int>()))},
                             {"token_type", "bearer"},
                             {"expires_in", 604800}});
           }));
    onPost("/logout", authed([this](const Request& r, Json& st) {
               // While the named file exists the reply is a true HTTP 500 and the token stays
               // valid, so a test can remove the file and sign out again. An empty name, as when
               // the option was not given, turns this off.
               if (!options_.refuseLogoutWhile.isEmpty() && QFileInfo::exists(options_.refuseLogoutWhile)) {
                   std::printf("refused the sign-out of student %lld\n", st["id"].get<long long>());
                   return reply({{"code", 500}, {"message", "退出登录失败"}}, 500, "Internal Server Error");
               }
               tokens_.erase(QString::fromLatin1(r.header("Authorization").mid(7)));
               std::printf("signed out student %lld\n", st["id"].get<long long>());
               return ok(nullptr, "已退出登录");
           }));
    onGet("/user", authed([this](const Request&, Json& st) {
              return reply({{"code", 200}, {"message", "OK"}, {"user", userRecord(st)}});
          }));
    // The profile fields a student may change. Others, such as "stay_in_school" and the level, are
    // ignored if they are sent.
    const std::vector<const char*> profileKeys = {
        "dharma_name", "gender", "nationality", "phone", "birthday", "address", "language", "job", "skill"};
    onPost("/user", authed(
                        [this, profileKeys](const Request& r, Json& st) {
                            const auto f = form(r);
                            const QString email = f.count("email") ? f.at("email").trimmed() : QString();
                            // Only the presence of "@" is tested. A missing field becomes an empty
                            // text and is refused here too, so each save has to include the
                            // address.
                            if (!email.contains('@'))
                                return refuse(422, "资料修改失败", {{"email", {"邮箱格式不正确"}}});
                            // The student's own record is left out of the comparison, otherwise
                            // saving a profile with an unchanged address would be refused.
                            for (const Json& other : college_["students"])
                                if (other["id"] != st["id"] && q(other["email"]) == email)
                                    return refuse(422, "资料修改失败", {{"email", {"该邮箱已被使用"}}});
                            // All checks are done by now and writing starts here, so a refused
                            // request leaves the record as it was.
                            st["email"] = s(email);
                            // A blank name keeps the old one, while the profile fields below are
                            // overwritten by empty values if they were sent; a field that was not
                            // sent stays as it is.
                            if (f.count("name") && !f.at("name").trimmed().isEmpty())
                                st["name"] = s(f.at("name"));
                            for (const char* key : profileKeys)
                                if (f.count(key)) st["profile"][key] = s(f.at(key));
                            st["updated_at"] = s(now());
                            st["profile"]["updated_at"] = s(now());
                            std::printf("profile of student %lld saved: job %s\n", st["id"].get<long long>(),
                                        q(st["profile"]["job"]).toUtf8().constData());
                            return ok(nullptr, "资料修改成功");
                        },
                        true));
    // Open without a token. The checks run one after another and the first failure gives the
    // answer; nothing is stored until all have passed.
    onPost("/register", [this](const Request& r) {
        const auto f = form(r);
        auto field = [&](const char* key) { return f.count(key) ? f.at(key) : QString(); };
        if (field("name").trimmed().isEmpty()) return refuse(422, "请填写姓名");
        const QString email = field("email").trimmed();
        if (!email.contains('@')) return refuse(422, "注册失败", {{"email", {"邮箱格式不正确"}}});
        for (const Json& other : college_["students"])
            if (q(other["email"]) == email) return refuse(422, "注册失败", {{"email", {"该邮箱已被注册"}}});
        if (field("password").size() < 6) return refuse(422, "密码至少六位");
        if (field("password") != field("check_password")) return refuse(422, "两次输入的密码不一致");
        // The counter is shared with posts, replies, merit records and elective choices, so one
        // number is not handed out twice across these kinds.
        const int id = nextId_++;
        // Builds the student number from "2026" and the new position, padded to four digits: with
        // three students stored the next one is "20260004". Clients sign in with this number, not
        // with the internal id.
        const QString number = QString("2026%1").arg(int(college_["students"].size()) + 1, 4, 10, QChar('0'));
        // Copying the first student's profile gives the new one every key that the shape functions
        // read. The nine form fields are then overwritten, with an empty text for any that was not
        // sent, as are the school flag and the dates. There must be at least one student in the
        // data.
        Json profileJson = college_["students"][0]["profile"];
        for (const char* key : {"dharma_name", "gender", "nationality", "phone", "birthday", "address",
                                "language", "job", "skill"})
            profileJson[key] = s(field(key));
        profileJson["stay_in_school"] = 0;
        profileJson["created_at"] = profileJson["updated_at"] = s(now());
        // Adding to the list may move all student records. No pointer to one is held at this
        // point, since this route is not wrapped in authed(). The new student starts at level 1
        // without units.
        college_["students"].push_back({{"id", id},
                                        {"name", s(field("name"))},
                                        {"account", s(number)},
                                        {"password", s(field("password"))},
                                        {"email", s(email)},
                                        {"guest", false},
                                        {"created_at", s(now())},
                                        {"updated_at", s(now())},
                                        {"level", 1},
                                        {"history", {1}},
                                        {"profile", profileJson},
                                        {"units", Json::array()}});
        std::printf("registered %s (%s) as student number %s\n", qPrintable(field("name")), qPrintable(email),
                    qPrintable(number));
        // The new student as the client reads it: "user"."account".
        return reply({{"code", 200},
                      {"message", "注册成功，请使用学号登录"},
                      {"user", {{"id", id}, {"name", s(field("name"))}, {"account", s(number)}, {"email", s(email)}}}});
    });
    onPost("/forgetpassword", [this](const Request& r) {
        const auto f = form(r);
        // The form's one field holds the student number or the e-mail address of the profile.
        const QString email = f.count("email") ? f.at("email").trimmed() : QString();
        // Accepts the e-mail address or the student number. The test for an empty text keeps a
        // blank form from matching a record with an empty field. The handler only answers; the
        // stored password stays as it is.
        for (const Json& st : college_["students"])
            if (!email.isEmpty() && (q(st["email"]) == email || q(st["account"]) == email))
                return ok(nullptr, "重置密码的邮件已发送，请查收");
        return refuse(404, "该邮箱尚未注册");
    });
    // Applies the same length and repetition rules as /register; a change to one should be made in
    // both. The handler writes straight into the stored student, so /login compares with the new
    // password from then on.
    onPost("/changepassword", authed(
                                  [](const Request& r, Json& st) {
                                      const auto f = form(r);
                                      const QString pw = f.count("password") ? f.at("password") : QString();
                                      const QString check =
                                          f.count("check_password") ? f.at("check_password") : QString();
                                      if (pw.size() < 6) return refuse(422, "密码至少六位");
                                      if (pw != check) return refuse(422, "两次输入的密码不一致");
                                      st["password"] = s(pw);
                                      std::printf("password of student %lld changed\n", st["id"].get<long long>());
                                      return ok(nullptr, "密码修改成功");
                                  },
                                  true));
    // Registered without authed(), so it can be read before signing in; the same goes for the
    // calendar.
    onGet("/guide", [this](const Request&) { return ok({{"content", college_["guide"]}}); });
    // The event is taken from the query, not from the body, and only printed. Guests may send it
    // as well, as the write flag is not set.
    onPost("/userevents", authed([](const Request& r, Json& st) {
               std::printf("event %s for student %lld\n", qPrintable(queryValue(r, "eventAction")),
                           st["id"].get<long long>());
               return ok();
           }));

    // Notices and updates.
    onGet("/news", authed([this](const Request& r, Json&) {
              const int type = queryValue(r, "news_type").toInt();
              // A missing or unreadable value reads as 0 and is raised to 1, so a client gets a
              // single notice unless it names a size; 500 is lowered to 100.
              const int perPage = std::clamp(queryValue(r, "per_page").toInt(), 1, 100);
              Json list = Json::array();
              int total = 0;
              // The loop goes on after the page is full because "total" has to count every notice
              // of the type. Only the first page can be had here, hence the fixed current_page.
              for (const Json& n : college_["news"]) {
                  if (n["type"] != type) continue;
                  ++total;
                  if (int(list.size()) < perPage) list.push_back(n);
              }
              return ok({{"news_list",
                          {{"current_page", 1},
                           {"data", std::move(list)},
                           {"per_page", perPage},
                           {"total", total}}}});
          }));
    onGet("/shownews/{id}", authed([this](const Request& r, Json&) {
              // Opening a notice raises its view counter in the stored data, and the answer
              // already contains the raised value. Reading this route is therefore not free of
              // effects.
              Json* n = findById(college_["news"], intParam(r, "id"));
              if (!n) return notFound("该公告不存在");
              (*n)["watched"] = (*n)["watched"].get<int>() + 1;
              return ok(*n);
          }));
    onGet("/appupdate", authed([this](const Request&, Json&) { return ok(college_["appupdate"]); }));
    onGet("/material_download", authed([this](const Request& r, Json&) {
              // The materials are an object whose keys are course ids as text, so the query value
              // is used unconverted. An unknown course is no error and gets an empty resource.
              const std::string key = queryValue(r, "course").toStdString();
              if (!college_["materials"].contains(key)) return ok({{"resource", Json::object()}});
              // Works on a copy: the loop swaps "file" for a full address, and in the stored data
              // a second request would no longer find "file". A group that is absent adds no
              // links, since looping over null does nothing.
              Json resource = college_["materials"][key];
              for (const char* group : {"jingben", "jiaocai"})
                  for (Json& link : resource[group]["links"]) {
                      link["attr"] = s(options_.site) + "/media/materials/" + link["file"].get<std::string>();
                      link.erase("file");
                  }
              return ok({{"resource", std::move(resource)}});
          }));

    // Courses.
    onGet("/classroom", authed([this](const Request& r, Json& st) {
              const int id = st["id"].get<int>();
              // A line named in the query is remembered for the student and used by later
              // requests, including those for a single medium. It is checked against the list
              // before it is stored, so lineOf_ holds only known lines.
              if (r.query().hasQueryItem("host")) {
                  const int host = queryValue(r, "host").toInt();
                  if (!findById(college_["hosts"], host)) return refuse(404, "线路不存在");
                  lineOf_[id] = host;
              }
              // Students who have not picked a line get the first one.
              const int host = lineOf_.count(id) ? lineOf_[id] : college_["hosts"][0]["id"].get<int>();
              return ok(classroom(st, host));
          }));
    onGet("/classroom/{id}", authed([this](const Request& r, Json& st) {
              // The id names a medium as numbered by episodeMedium(), not a course or a unit.
              const int mediumId = intParam(r, "id");
              const int host = lineOf_.count(st["id"].get<int>()) ? lineOf_[st["id"].get<int>()]
                                                                  : college_["hosts"][0]["id"].get<int>();
              // Builds the medium of each episode in turn until the id fits, so the numbering rule
              // stays in one place. The search covers all courses, whether or not the student is
              // enrolled, and gives null if nothing fits.
              auto medium = [&](int id) -> Json {
                  for (const Json& c : college_["courses"])
                      for (const Json& e : c["episodes"]) {
                          Json m = episodeMedium(c, e);
                          if (m["id"] != id) continue;
                          m["created_at"] = "2024-08-01T00:00:00";
                          m["updated_at"] = "2026-08-01T00:00:00";
                          m["lecture"] = e["lecture"];
                          return m;
                      }
                  return nullptr;
              };
              Json current = medium(mediumId);
              std::printf("medium %d for student %lld\n", mediumId, st["id"].get<long long>());
              if (current.is_null()) return notFound("该集不存在");
              // The next medium is simply id + 1. After 3104 comes 3105 if that episode exists;
              // after the last episode the entry is null, which is a normal answer, whereas a
              // missing current medium is a 404.
              return ok({{"curriculamedia", current},
                         {"hostid", host},
                         {"host", line(host)},
                         {"next_curriculamedia", medium(mediumId + 1)}});
          }));
    // Finds a unit only if it is in the student's own list, so the unit of another student looks
    // the same as one that does not exist. The handlers below rely on this for both reading and
    // writing.
    auto ownUnit = [this](const Request& r, const Json& st) -> Json* {
        const int id = intParam(r, "id");
        for (const Json& mine : st["units"])
            if (mine == id) return unit(id);
        return nullptr;
    };
    onGet("/studentcurricula/{id}", authed([this, ownUnit](const Request& r, Json& st) {
              Json* u = ownUnit(r, st);
              if (!u) return notFound("课程不存在");
              return ok({{"studentcurricula", enrolledUnit(*u)}});
          }));
    onPost("/studentcurricula/{id}",
           authed(
               [ownUnit](const Request& r, Json& st) {
                   Json* u = ownUnit(r, st);
                   if (!u) return notFound("课程不存在");
                   const auto body = jsonBody(r);
                   if (!body || !(*body)["custom_done_ep"].is_array())
                       return badRequest("custom_done_ep 必须是列表");
                   // The list sent replaces the stored one instead of adding to it, and an empty
                   // list clears it. Numbers and texts may be mixed: [1, "2", 5] is stored as
                   // "1;2;5".
                   QStringList done;
                   for (const Json& e : (*body)["custom_done_ep"])
                       done.append(e.is_string() ? q(e) : QString::fromStdString(e.dump()));
                   (*u)["done_ep"] = s(done.join(';'));
                   std::printf("completed episodes of unit %d: %s\n", (*u)["id"].get<int>(), qPrintable(done.join(';')));
                   (*u)["updated_at"] = s(now());
                   return ok(nullptr, "保存成功");
               },
               true));
    // Gives the same record as /studentcurricula/{id}.
    onGet("/jingwendownload/{id}", authed([this, ownUnit](const Request& r, Json& st) {
              Json* u = ownUnit(r, st);
              if (!u) return notFound("课程不存在");
              return ok({{"studentcurricula", enrolledUnit(*u)}});
          }));
    onGet("/calendar", [this](const Request&) { return ok({{"calendar", college_["calendar"]}}); });

    // Elective courses.
    onGet("/electivecourse", authed([this](const Request&, Json& st) { return ok(electiveAnswer(st)); }));
    onPost("/electivecourse", authed(
                                  [this](const Request& r, Json& st) {
                                      const auto body = jsonBody(r);
                                      if (!body || !(*body)["course"].is_array())
                                          return badRequest("course 必须是列表");
                                      Json& electives = college_["electives"];
                                      // Every id is checked before anything is stored, so one
                                      // unknown course refuses the whole request and leaves no
                                      // half-made choice.
                                      std::vector<qint64> wanted;
                                      for (const Json& v : (*body)["course"]) {
                                          const auto id = idOf(v);
                                          if (!id || !findById(electives["offered"], *id))
                                              return refuse(422, "所选课程不存在");
                                          wanted.push_back(*id);
                                      }
                                      // Counts the choices the student would have afterwards:
                                      // those already made plus the wanted ones that are new. With
                                      // two made, sending one of them again and one new course
                                      // gives 3 and passes; two new ones give 4 and are refused.
                                      int mine = 0;
                                      std::set<qint64> have;
                                      for (const Json& c : electives["chosen"])
                                          if (c["student"] == st["id"]) {
                                              ++mine;
                                              have.insert(c["curricula"].get<qint64>());
                                          }
                                      for (const qint64 id : wanted)
                                          if (!have.count(id)) ++mine;
                                      if (mine > 3) return refuse(422, "每学期最多选择三门选修课");
                                      // Courses already chosen are passed over, so repeating a
                                      // request does no harm. The id is added to the set at once,
                                      // which keeps an id listed twice from being stored twice.
                                      for (const qint64 id : wanted) {
                                          if (have.count(id)) continue;
                                          have.insert(id);
                                          electives["chosen"].push_back({{"id", nextId_++},
                                                                         {"student", st["id"]},
                                                                         {"curricula", id},
                                                                         {"created_at", s(now())},
                                                                         {"updated_at", s(now())}});
                                          std::printf("elective course %lld chosen by student %lld\n", id,
                                                      st["id"].get<long long>());
                                      }
                                      return ok(nullptr, "选课成功");
                                  },
                                  true));
    // The id is that of the choice, as listed under "has_curricula", not that of the course.
    onDelete("/electivecourse/{id}", authed(
                                         [this](const Request& r, Json& st) {
                                             Json& chosen = college_["electives"]["chosen"];
                                             // An id that is no number leaves this false, which
                                             // stops the loop before its first step and leads to
                                             // the refusal at the end.
                                             bool number = false;
                                             const qint64 id = r.param("id").toLongLong(&number);
                                             for (auto it = chosen.begin(); number && it != chosen.end();
                                                  ++it)
                                                 if ((*it)["id"] == id && (*it)["student"] == st["id"]) {
                                                     // Erasing makes the iterator invalid, so the handler
                                                     // prints the id from the request and returns without
                                                     // going on with the loop.
                                                     chosen.erase(it);
                                                     std::printf("elective choice %lld withdrawn by student %lld\n",
                                                                 id, st["id"].get<long long>());
                                                     return ok(nullptr, "退选成功");
                                                 }
                                             return refuse(404, "未找到该选课记录");
                                         },
                                         true));

    // Merit record.
    onGet("/merit", authed([this](const Request&, Json&) {
              Json books = Json::array();
              for (const Json& b : college_["merit"]["books"]) books.push_back(meritSummary(b));
              const Json& links = college_["merit"]["links"];
              // The two addresses lead to the routes for the documents registered further down, so
              // path and route have to be changed together.
              return ok({{"merits", std::move(books)},
                         {"links",
                          {{"merit_rule",
                            {{"title", links["merit_rule"]["title"]},
                             {"href", s(roots_.college) + "/auth/merit_rule"}}},
                           {"merit_explanation",
                            {{"title", links["merit_explanation"]["title"]},
                             {"href", s(roots_.college) + "/auth/merit_explanation"}}}}}});
          }));
    auto allBooks = [this] {
        Json books = Json::array();
        for (const Json& b : college_["merit"]["books"]) books.push_back(meritSummary(b));
        return books;
    };
    onGet("/merit/{id}", authed([this, allBooks](const Request& r, Json& st) {
              const Json* book = meritBookById(intParam(r, "id"));
              if (!book) return notFound("功过格不存在");
              // Finds the student's latest record for this book by comparing the creation times as
              // text. Without any record it stays null, and the client gets "last_merit_grade":
              // null.
              Json last = nullptr;
              for (const Json& g : college_["merit"]["grades"])
                  if (g["student"] == st["id"] && g["merit"] == (*book)["id"] &&
                      (last.is_null() || g["created_at"] > last["created_at"]))
                      last = g;
              return ok({{"merit", meritBook(*book)},
                         {"custom_merit_items", ownItems(st["id"].get<int>(), (*book)["id"].get<int>())},
                         {"last_merit_grade", last},
                         {"merits", allBooks()},
                         {"user", account(st, profile(st))}});
          }));
    onGet("/merit/{id}/edit", authed([this, allBooks](const Request& r, Json& st) {
              // The id here is that of a day's record, while /merit/{id} above takes the id of a
              // book. A record of another student is answered as not found.
              const Json* grade = findById(college_["merit"]["grades"], intParam(r, "id"));
              if (!grade || (*grade)["student"] != st["id"]) return notFound("记录不存在");
              const Json* book = meritBookById((*grade)["merit"].get<int>());
              return ok({{"meritGrade", *grade},
                         {"merit", book ? meritBook(*book) : Json()},
                         {"custom_merit_items", ownItems(st["id"].get<int>(), (*grade)["merit"].get<int>())},
                         {"merits", allBooks()},
                         {"user", account(st, profile(st))}});
          }));
    // Returns the student's whole history for one book, with the book in its short form, as the
    // items are not part of this answer.
    onGet("/merit_ration/{id}", authed([this](const Request& r, Json& st) {
              const Json* book = meritBookById(intParam(r, "id"));
              if (!book) return notFound("功过格不存在");
              Json grades = Json::array();
              for (const Json& g : college_["merit"]["grades"])
                  if (g["student"] == st["id"] && g["merit"] == (*book)["id"]) grades.push_back(g);
              return ok({{"merit", meritSummary(*book)}, {"meritGrades", std::move(grades)}});
          }));
    // Stores the ticked items of one day: every item of the book is either done or not done.
    auto record = [this](Json& st, Json& book, const Json& ticked, Json* existing) -> Response {
        // The book's items for this student, own ones included; both the check of the ticks and
        // the percentage start from this set.
        const std::set<qint64> all = meritItemIds(book, st["id"].get<int>());
        std::set<qint64> done;
        // A single tick that is no id or not in the book refuses the whole record, before anything
        // is written. Ids sent twice count once, because they go into a set.
        for (const Json& v : ticked) {
            const auto id = idOf(v);
            if (!id || !all.count(*id)) return refuse(422, "勾选的项目不属于该功过格");
            done.insert(*id);
        }
        // Each item lands in exactly one of the two lists. If the book has 11, 12, 13 and 14 and
        // the ticks are 12 and 14, "yes" is "12;14;", "no" is "11;13;" and the grade 50. The
        // division cuts off: one of three gives 33. A book without items gets 0 instead of a
        // division by zero.
        std::string yes, no;
        for (const qint64 id : all) (done.count(id) ? yes : no) += std::to_string(id) + ";";
        const int grade = all.empty() ? 0 : int(done.size() * 100 / all.size());
        // A new record is added only if there is none to update. An update keeps the id and the
        // creation time, so a correction made later still belongs to the day the record was made
        // for.
        if (!existing) {
            college_["merit"]["grades"].push_back({{"id", nextId_++},
                                                   {"merit", book["id"]},
                                                   {"student", st["id"]},
                                                   {"grade", grade},
                                                   {"yes", yes},
                                                   {"no", no},
                                                   {"created_at", s(now())},
                                                   {"updated_at", s(now())}});
        } else {
            (*existing)["grade"] = grade;
            (*existing)["yes"] = yes;
            (*existing)["no"] = no;
            (*existing)["updated_at"] = s(now());
        }
        return ok(nullptr, "保存成功");
    };
    auto todays = [this](const Json& st, const Json& book) -> Json* {
        // The day is the leading part of a stored time, and rfind() from position 0 tests just
        // that beginning. Both come from local time, so the day changes at local midnight.
        const std::string today = s(QDate::currentDate().toString("yyyy-MM-dd"));
        for (Json& g : college_["merit"]["grades"])
            if (g["student"] == st["id"] && g["merit"] == book["id"] &&
                g["created_at"].get<std::string>().rfind(today, 0) == 0)
                return &g;
        return nullptr;
    };
    // Files the record of the current day. If the student already has one for the same book,
    // todays() finds it and it is overwritten, so there is one record a day for each book.
    onPost("/merit/", authed(
                          [this, record, todays](const Request& r, Json& st) {
                              const auto body = jsonBody(r);
                              if (!body) return badRequest("请求格式错误");
                              // The own-items-only book sends its ticks as "custom_done_ep".
                              const bool ownOnly = body->contains("custom_done_ep");
                              // If "custom_done_ep" is present, the book is fixed and "merit" is
                              // not looked at. In the other case the book comes from the body, and
                              // nullopt for an unreadable id ends in the refusal below.
                              const auto bookId =
                                  ownOnly ? std::optional<qint64>(6) : idOf(body->value("merit", Json()));
                              Json* book = bookId ? meritBookById(int(*bookId)) : nullptr;
                              const Json& ticked = (*body)[ownOnly ? "custom_done_ep" : "check_item"];
                              if (!book || !ticked.is_array()) return refuse(422, "请选择功过格并勾选项目");
                              return record(st, *book, ticked, todays(st, *book));
                          },
                          true));
    onPost("/merit/{id}", authed(
                              [this, record](const Request& r, Json& st) {
                                  // The record found here is handed to record() as the one to
                                  // overwrite, whatever its day, which is how earlier days can be
                                  // corrected.
                                  Json* grade = findById(college_["merit"]["grades"], intParam(r, "id"));
                                  if (!grade || (*grade)["student"] != st["id"])
                                      return notFound("记录不存在");
                                  const auto body = jsonBody(r);
                                  if (!body || !(*body)["check_item"].is_array())
                                      return badRequest("请求格式错误");
                                  // The book comes from the stored record and not from the
                                  // request; the body's "merit" must agree with it, or the ticks
                                  // would be judged against the wrong items.
                                  Json* book = meritBookById((*grade)["merit"].get<int>());
                                  if (!book) return notFound("功过格不存在");
                                  // The correction names the day's own book.
                                  if (idOf(body->value("merit", Json())) != std::optional<qint64>((*book)["id"].get<qint64>()))
                                      return refuse(422, "功过格与记录不符");
                                  return record(st, *book, (*body)["check_item"], grade);
                              },
                              true));
    onPost("/merit_item", authed(
                              [this](const Request& r, Json& st) {
                                  const auto body = jsonBody(r);
                                  if (!body) return badRequest("请求格式错误");
                                  // The book has to exist and the name must not be blank. The name
                                  // is stored trimmed.
                                  const auto bookId = idOf(body->value("merit", Json()));
                                  const QString item = q(body->value("item", Json())).trimmed();
                                  if (!bookId || !meritBookById(int(*bookId)))
                                      return refuse(422, "功过格不存在");
                                  if (item.isEmpty()) return refuse(422, "项目名称不能为空");
                                  const int id = nextId_++;
                                  // The new item counts for later records of this student, as
                                  // meritItemIds() includes it. Grades already stored are not
                                  // worked out again.
                                  college_["merit"]["custom_items"].push_back({{"id", id},
                                                                               {"student", st["id"]},
                                                                               {"merit", *bookId},
                                                                               {"item", s(item)},
                                                                               {"created_at", s(now())},
                                                                               {"updated_at", s(now())}});
                                  return ok({{"id", id}}, "添加成功");
                              },
                              true));
    onDelete("/merit_item/{id}", authed(
                                     [this](const Request& r, Json& st) {
                                         Json& items = college_["merit"]["custom_items"];
                                         const int id = intParam(r, "id");
                                         // Only the student who added an item can delete it; to
                                         // others it looks missing. Records that already list its
                                         // id keep it.
                                         for (auto it = items.begin(); it != items.end(); ++it)
                                             if ((*it)["id"] == id && (*it)["student"] == st["id"]) {
                                                 items.erase(it);
                                                 return ok(nullptr, "删除成功");
                                             }
                                         return notFound("项目不存在");
                                     },
                                     true));
    // Each handler keeps its own copy of doc, a pointer to a string literal that stays valid after
    // the loop. The comparison with a std::string compares the text and not the pointers.
    for (const char* doc : {"merit_rule", "merit_explanation"})
        onGet(doc == std::string("merit_rule") ? "/merit_rule" : "/merit_explanation",
              authed([this, doc](const Request&, Json&) { return ok(college_["merit"]["documents"][doc]); }));

    // Study reports and grades.
    onGet("/report", authed([this](const Request&, Json& st) {
              Json units = Json::array();
              // Same pattern as in the elective answer: a unit is listed only if its course is
              // known, because the title and the level come from there.
              for (const Json& id : st["units"]) {
                  const Json* u = unit(id.get<int>());
                  const Json* c = u ? course((*u)["course"].get<int>()) : nullptr;
                  if (!c) continue;
                  Json j = unitShape(*u);
                  j["course_data"] = content(*c);
                  j["course"] = courseShape(*c);
                  units.push_back(std::move(j));
              }
              Json user = account(st, profile(st));
              user["this_curriculas"] = std::move(units);
              std::printf("report list for student %lld\n", st["id"].get<long long>());
              return ok({{"user", std::move(user)}});
          }));
    onGet("/report/{id}", authed([this, ownUnit](const Request& r, Json& st) {
              const Json* u = ownUnit(r, st);
              // One null check covers two cases: a unit that is not the student's and a unit whose
              // course is unknown.
              const Json* c = u ? course((*u)["course"].get<int>()) : nullptr;
              if (!c) return notFound("报告不存在");
              Json j = unitShape(*u);
              j["course"] = courseShape(*c);
              j["course_data"] = content(*c);
              return ok({{"user", account(st, profile(st))}, {"studentcurricula", std::move(j)}});
          }));
    onPost("/report/{id}", authed(
                               [ownUnit](const Request& r, Json& st) {
                                   Json* u = ownUnit(r, st);
                                   if (!u) return notFound("报告不存在");
                                   const auto body = jsonBody(r);
                                   if (!body || !(*body)["content"].is_string())
                                       return badRequest("报告内容缺失");
                                   // Only the check uses the trimmed text; the report is stored
                                   // exactly as sent. Handing in again replaces the earlier text
                                   // and date, while the teacher's reply fields are not touched.
                                   if (q((*body)["content"]).trimmed().isEmpty())
                                       return refuse(422, "报告内容不能为空");
                                   (*u)["content"] = (*body)["content"];
                                   (*u)["done"] = 1;
                                   (*u)["report_date"] = s(now());
                                   (*u)["updated_at"] = s(now());
                                   std::printf("report %lld handed in by student %lld\n", (*u)["id"].get<long long>(),
                                               st["id"].get<long long>());
                                   return ok(nullptr, "报告已提交，等待老师审核");
                               },
                               true));
    onGet("/queryhistory", authed([this](const Request& r, Json& st) {
              // A missing level reads as 0 and so selects only courses stored with level 0. The
              // list of levels under "history" is complete whichever level is asked for.
              const int levelId = queryValue(r, "level").toInt();
              Json history = Json::array();
              for (const Json& id : st["history"]) history.push_back(level(id.get<int>()));
              Json rows = Json::array();
              for (const Json& id : st["units"]) {
                  const Json* u = unit(id.get<int>());
                  const Json* c = u ? course((*u)["course"].get<int>()) : nullptr;
                  if (!c || (*c)["level"] != levelId) continue;
                  Json j = unitShape(*u);
                  j["course_data"] = content(*c);
                  j["course"] = courseShape(*c);
                  rows.push_back(std::move(j));
              }
              const Json& names = college_["scores"];
              // The links lead to /score_report/{file} below, which accepts just these two file
              // names.
              return ok({{"history", std::move(history)},
                         {"curriculas", std::move(rows)},
                         {"export",
                          {{"export_year_pdf_name", names["export_year_pdf_name"]},
                           {"export_year_pdf_link", s(roots_.college) + "/auth/score_report/year.pdf"},
                           {"export_all_pdf_name", names["export_all_pdf_name"]},
                           {"export_all_pdf_link", s(roots_.college) + "/auth/score_report/all.pdf"}}}});
          }));
    onGet("/score_report/{file}", authed([this](const Request& r, Json& st) {
              const QString file = r.param("file");
              // Any other name is refused before a report is made; "all.pdf" selects the whole
              // history and "year.pdf" the present level.
              if (file != "year.pdf" && file != "all.pdf") return notFound("成绩单不存在");
              std::printf("score report %s for student %lld\n", qPrintable(file), st["id"].get<long long>());
              return Response::withContentType("application/pdf", scoreReport(st, file == "all.pdf"));
          }));

    // Forum.
    onGet(
        "/discussion", authed([this](const Request& r, Json& st) {
            const QString type = queryValue(r, "type");
            const QString search = queryValue(r, "search");
            // A missing, unreadable or negative page becomes page 1, which keeps the start index
            // in discussPage() from going below zero.
            const int page = std::max(1, queryValue(r, "page").toInt());
            // Without the parameter ten posts make a page. If it is there but unreadable it counts
            // as 0 and is raised to 1, not to 10.
            const int perPage = r.query().hasQueryItem("per_page")
                                    ? std::clamp(queryValue(r, "per_page").toInt(), 1, 1000)
                                    : 10;
            // Holds pointers to the stored posts to avoid copying them. They stay valid because no
            // post is added or removed before the answer is finished.
            std::vector<const Json*> posts;
            for (const Json& p : college_["forum"]["posts"]) {
                if (!type.isEmpty() && p["type"] != type.toInt()) continue;
                // A post is kept if the title or the text contains the search text, with upper and
                // lower case told apart. Empty filters let everything through.
                if (!search.isEmpty() && !q(p["title"]).contains(search) && !q(p["content"]).contains(search))
                    continue;
                posts.push_back(&p);
            }
            std::printf("forum page %d of board '%s' searched for '%s' by student %lld\n", page, qPrintable(type),
                        qPrintable(search), st["id"].get<long long>());
            return ok(discussPage(st, posts, page, perPage, type, search, "/auth/discussion"));
        }));
    onGet("/discussion_personal", authed([this](const Request& r, Json& st) {
              const QString kind = queryValue(r, "type");
              const int page = std::max(1, queryValue(r, "page").toInt());
              const int perPage = r.query().hasQueryItem("per_page")
                                      ? std::clamp(queryValue(r, "per_page").toInt(), 1, 1000)
                                      : 10;
              std::vector<const Json*> posts;
              for (const Json& p : college_["forum"]["posts"]) {
                  bool mine = false;
                  // Kind "2" lists posts in which the student has replied, each once however many
                  // replies there are. Any other value, also a missing one, lists the student's
                  // own posts.
                  if (kind == "2") {
                      for (const Json& reply : p["replies"]) mine = mine || reply["student"] == st["id"];
                  } else {
                      mine = p["student"] == st["id"];
                  }
                  if (mine) posts.push_back(&p);
              }
              return ok(discussPage(st, posts, page, perPage, kind, "", "/auth/discussion_personal"));
          }));
    onGet("/discussion/{id}", authed([this](const Request& r, Json&) {
              const Json* p = findById(college_["forum"]["posts"], intParam(r, "id"));
              if (!p) return notFound("帖子不存在");
              std::printf("forum post %d read\n", (*p)["id"].get<int>());
              // Passing true adds the writer's record to every reply, which the list pages leave
              // out.
              return ok({{"post", post(*p, true)}});
          }));
    // A post body names its board as a number or a decimal text.
    auto postFields = [this](const Json& body, QString* title, QString* text,
                             int* board) -> std::optional<Response> {
        *title = q(body.value("title", Json())).trimmed();
        *text = q(body.value("content", Json()));
        // Shared by creating and changing a post, so both follow the same rules. A returned
        // response is the refusal to send and nullopt means the fields are good. The title is
        // trimmed, while the text keeps its blanks and is trimmed only for the test.
        const auto type = idOf(body.value("type", Json()));
        if (title->isEmpty()) return refuse(422, "标题不能为空");
        if (text->trimmed().isEmpty()) return refuse(422, "内容不能为空");
        if (!type || !findById(college_["forum"]["boards"], *type)) return refuse(422, "请选择版块");
        *board = int(*type);
        return std::nullopt;
    };
    onPost("/discussion", authed(
                              [this, postFields](const Request& r, Json& st) {
                                  const auto body = jsonBody(r);
                                  if (!body) return badRequest("请求格式错误");
                                  QString title, text;
                                  int board = 0;
                                  if (auto refused = postFields(*body, &title, &text, &board))
                                      return *refused;
                                  // The stored post has no "updated_at" until it is changed;
                                  // post() shows the creation time in its place.
                                  const int id = nextId_++;
                                  college_["forum"]["posts"].push_back({{"id", id},
                                                                        {"type", board},
                                                                        {"student", st["id"]},
                                                                        {"title", s(title)},
                                                                        {"created_at", s(now())},
                                                                        {"content", s(text)},
                                                                        {"replies", Json::array()}});
                                  std::printf("forum post %d on board %d by student %lld: %s\n", id, board,
                                              st["id"].get<long long>(), qPrintable(title));
                                  return ok({{"id", id}}, "发帖成功");
                              },
                              true));
    onPost("/discussion/{id}",
           authed(
               [this, postFields](const Request& r, Json& st) {
                   // The order of checks decides the answer: a missing post is 404, a post of
                   // someone else 403, and only then is the body looked at. Id, creation time and
                   // replies stay as they are, so a change does not move the post in the sorted
                   // list.
                   Json* p = findById(college_["forum"]["posts"], intParam(r, "id"));
                   if (!p) return notFound("帖子不存在");
                   if ((*p)["student"] != st["id"])
                       return reply({{"code", 403}, {"message", "只能修改自己的帖子"}}, 403, "Forbidden");
                   const auto body = jsonBody(r);
                   if (!body) return badRequest("请求格式错误");
                   QString title, text;
                   int board = 0;
                   if (auto refused = postFields(*body, &title, &text, &board)) return *refused;
                   (*p)["title"] = s(title);
                   (*p)["content"] = s(text);
                   (*p)["type"] = board;
                   (*p)["updated_at"] = s(now());
                   std::printf("forum post %d changed by student %lld: %s\n", (*p)["id"].get<int>(),
                               st["id"].get<long long>(), qPrintable(title));
                   return ok(nullptr, "修改成功");
               },
               true));
    onDelete(
        "/discussion/{id}",
        authed(
            [this](const Request& r, Json& st) {
                // The replies are stored inside their post and disappear with it. The loop returns
                // right after erase(), which has made the iterator invalid.
                Json& posts = college_["forum"]["posts"];
                const int id = intParam(r, "id");
                for (auto it = posts.begin(); it != posts.end(); ++it) {
                    if ((*it)["id"] != id) continue;
                    if ((*it)["student"] != st["id"])
                        return reply({{"code", 403}, {"message", "只能删除自己的帖子"}}, 403, "Forbidden");
                    posts.erase(it);
                    std::printf("forum post %d deleted by student %lld\n", id, st["id"].get<long long>());
                    return ok(nullptr, "删除成功");
                }
                return notFound("帖子不存在");
            },
            true));
    // Reply ids are looked up across all posts, so a client can name a reply without its post;
    // this needs ids that are unique over the whole forum. The owner is filled in only on a match
    // and only if the caller passed a place for it.
    auto findReply = [this](int id, Json** owner) -> Json* {
        for (Json& p : college_["forum"]["posts"])
            for (Json& reply : p["replies"])
                if (reply["id"] == id) {
                    if (owner) *owner = &p;
                    return &reply;
                }
        return nullptr;
    };
    onGet("/replies/{id}", authed([findReply](const Request& r, Json&) {
              Json* owner = nullptr;
              const Json* found = findReply(intParam(r, "id"), &owner);
              if (!found) return notFound("回复不存在");
              return ok({{"reply",
                          {{"id", (*found)["id"]},
                           {"post", (*owner)["id"]},
                           {"student", (*found)["student"]},
                           {"content", (*found)["content"]},
                           {"created_at", (*found)["created_at"]},
                           {"updated_at", found->value("updated_at", (*found)["created_at"])}}}});
          }));
    onPost("/replies",
           authed(
               [this](const Request& r, Json& st) {
                   const auto body = jsonBody(r);
                   if (!body) return badRequest("请求格式错误");
                   const auto postId = idOf(body->value("post", Json()));
                   // An unreadable post id and an unknown one are treated alike and end in the
                   // same 404.
                   Json* p = postId ? findById(college_["forum"]["posts"], *postId) : nullptr;
                   if (!p) return notFound("帖子不存在");
                   const QString text = q(body->value("content", Json()));
                   if (text.trimmed().isEmpty()) return refuse(422, "回复内容不能为空");
                   // The id comes from the shared counter, which keeps replies distinct across
                   // posts as findReply() requires.
                   const int id = nextId_++;
                   (*p)["replies"].push_back(
                       {{"id", id}, {"student", st["id"]}, {"content", s(text)}, {"created_at", s(now())}});
                   // The content as stored, on one line: what every reader of the post will see.
                   std::printf("forum reply %d to post %d by student %lld: %s\n", id, (*p)["id"].get<int>(),
                               st["id"].get<long long>(), Json(s(text)).dump().c_str());
                   return ok({{"id", id}}, "回复成功");
               },
               true));
    onPost("/replies/{id}",
           authed(
               [findReply](const Request& r, Json& st) {
                   Json* found = findReply(intParam(r, "id"), nullptr);
                   if (!found) return notFound("回复不存在");
                   // Someone else's reply gives 403, while a missing one gave 404 above. As with
                   // posts, nothing is written before the last check has passed.
                   if ((*found)["student"] != st["id"])
                       return reply({{"code", 403}, {"message", "只能修改自己的回复"}}, 403, "Forbidden");
                   const auto body = jsonBody(r);
                   if (!body) return badRequest("请求格式错误");
                   const QString text = q(body->value("content", Json()));
                   if (text.trimmed().isEmpty()) return refuse(422, "回复内容不能为空");
                   (*found)["content"] = s(text);
                   (*found)["updated_at"] = s(now());
                   std::printf("forum reply %d rewritten by student %lld: %s\n", intParam(r, "id"),
                               st["id"].get<long long>(), Json(s(text)).dump().c_str());
                   return ok(nullptr, "修改成功");
               },
               true));
    onDelete("/replies/{id}",
             authed(
                 [this](const Request& r, Json& st) {
                     const int id = intParam(r, "id");
                     // Walks the lists itself instead of calling findReply(), since erase() needs
                     // an iterator and the list that holds the reply, not just a pointer to it.
                     for (Json& p : college_["forum"]["posts"])
                         for (auto it = p["replies"].begin(); it != p["replies"].end(); ++it) {
                             if ((*it)["id"] != id) continue;
                             if ((*it)["student"] != st["id"])
                                 return reply({{"code", 403}, {"message", "只能删除自己的回复"}}, 403,
                                              "Forbidden");
                             // Returning at once matters here: the iterator is invalid after
                             // erase(), and the inner loop would otherwise go on with it.
                             p["replies"].erase(it);
                             std::printf("forum reply %d deleted by student %lld\n", id, st["id"].get<long long>());
                             return ok(nullptr, "删除成功");
                         }
                     return notFound("回复不存在");
                 },
                 true));
}

}  // namespace sample_service
