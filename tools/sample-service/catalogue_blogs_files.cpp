// The media catalogue, the two blog sites, and the files (media, pictures, documents, pages).
#include "assets.h"
#include "sample_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>

#include <cstdio>

namespace sample_service {

using loopback_http::Request;
using loopback_http::Response;

namespace {

// Converts to UTF-8, the encoding that the JSON values and the blog data hold, so Chinese text
// survives the trip between QString and std::string.
std::string s(const QString& text) {
    return text.toStdString();
}
// Answers an empty string for null, numbers and other non-string values, where a plain
// get<std::string>() would throw. That makes it fit for comparisons and searches over the sample
// data.
QString q(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The status and the reason are independent arguments, so a caller that passes an error code has
// to pass its reason too, or the answer goes out with "OK".
Response reply(const Json& body, int status = 200, const QByteArray& reason = "OK") {
    return Response::json(QByteArray::fromStdString(body.dump()), status, reason);
}

// An absent key and an empty value both come back as an empty string; a caller that must tell them
// apart asks hasQueryItem first, as the listing does for per_page. A '+' stays a plus sign here,
// since QUrlQuery does not treat it as a space.
QString queryValue(const Request& request, const QString& key) {
    return request.query().queryItemValue(key, QUrl::FullyDecoded);
}

// Cuts at the last '/' before decoding, so an encoded slash (%2F) stays inside the segment and can
// appear in the result. A path that ends in '/' gives an empty string.
QString lastSegment(const Request& request) {
    return QUrl::fromPercentEncoding(request.path().mid(request.path().lastIndexOf('/') + 1));
}

// The forty-four keys of a catalogue series, filled from the few that the sample data holds.
Json subtable(const Json& series, const Json& categories) {
    // Both `numbers` and `numbers_manual` come from this count, so they cannot drift from the
    // episodes that the medias answer lists.
    const int episodes = int(series["episodes"].size());
    const int mp4 = series["mp4"].get<int>();
    Json cats = Json::array();
    // Expects entries made by categoryIndex, which adds `parent`; an entry without it is reported
    // with parent id 0. The pivot ties the category back to this series.
    for (const Json& c : categories)
        cats.push_back({{"TARVO_ID", c["TARVO_ID"]},
                        {"isShow", 1},
                        {"TARVO_NAME", c["TARVO_NAME"]},
                        {"postAt", "2020-01-01T00:00:00"},
                        {"TARVO_PARENT_ID", c.value("parent", 0)},
                        {"level", 3},
                        {"tarvoorder", 1},
                        {"pivot", {{"subtable_id", series["id"]}, {"CategoryNew_id", c["TARVO_ID"]}}}});
    // The menuid joins parent and child with a hyphen: parent "02" and child 37 give "02-37". The
    // hits are invented but steady, since they depend on the id alone: id 200 gives 100 + 200 % 97
    // = 106. The mp3 flag is the opposite of mp4, so a series is offered either as audio or as
    // video.
    return {{"id", series["id"]},
            {"menuid", series["menuidparent"].get<std::string>() + "-" +
                           std::to_string(series["menuidchild"].get<int>())},
            {"menuidparent", series["menuidparent"]},
            {"menuidchild", series["menuidchild"]},
            {"voice", series["voice"]},
            {"title", series["titlealt"]},
            {"speechmaker", series["speechmaker"]},
            {"speechdate", series["speechdate"]},
            {"speechplace", series["speechplace"]},
            {"numbers", episodes},
            {"numbers_manual", episodes},
            {"hits", 100 + series["id"].get<int>() % 97},
            {"comments", ""},
            {"txt", 1},
            {"mp3", mp4 == 1 ? 0 : 1},
            {"wmv", 0},
            {"hiwmv", 0},
            {"mp4", mp4},
            {"himp4", 0},
            {"stb", 0},
            {"rmvb", 0},
            {"flv", 0},
            {"avi", 0},
            {"m2p", 0},
            {"xml", 0},
            {"nlf", 0},
            {"tcf", 0},
            {"vcd", 0},
            {"dvd", 0},
            {"hdtv", 0},
            {"logo", ""},
            {"image", 0},
            {"updatetime", "2026-01-01T00:00:00"},
            {"updateman", "sample"},
            {"ispublic", 1},
            {"flag", 0},
            {"category_TARVO_ID", categories.empty() ? Json(0) : categories[0]["TARVO_ID"]},
            {"titlegb", series["titlealt"]},
            {"titlegb_at", ""},
            {"voices", series["voice"]},
            {"titlealt", series["titlealt"]},
            {"titlegbalt", series["titlealt"]},
            {"topspeech", 0},
            {"new_categories", std::move(cats)}};
}

// Every third-level category of both halls by id, with its parent's id.
Json categoryIndex(const Json& catalogue) {
    // The keys are the ids as decimal text because JSON object keys are strings; lookups have to
    // convert with std::to_string as well.
    Json index = Json::object();
    // A category that stands in both trees is met twice. The second visit overwrites the first
    // under the same key, so the index holds it once, with the parent from the tree visited last.
    for (const auto& [scope, tree] : catalogue["trees"].items())
        for (const Json& top : tree)
            for (const Json& group : top["categories"])
                for (const Json& c : group["categories"]) {
                    // Works on a copy, so that the added `parent` does not appear in the tree that
                    // the newcategory route sends out.
                    Json entry = c;
                    entry["parent"] = group["TARVO_ID"];
                    index[std::to_string(c["TARVO_ID"].get<int>())] = entry;
                }
    // The index is built afresh for each listing or medias request, so it follows whatever
    // catalogue_ holds at that moment.
    return index;
}

}  // namespace

// Registers the category tree, the two listings and the media details. The handlers keep `this`
// and read catalogue_ when a request arrives, so the service object must outlive the server's use
// of these routes.
void SampleService::installCatalogue(loopback_http::Server& server) {
    const QByteArray root = "/catalogue/api/belrosa/v2";
    // The scope names double as keys into catalogue_["trees"] and catalogue_["scopes"]. Checking
    // them here means that the later lookups with *scope use one of two known keys; a new hall
    // needs an entry in both objects as well as a name here.
    auto scopeOf = [](const Request& r) -> std::optional<std::string> {
        const QString scope = queryValue(r, "scope");
        if (scope == "tarvo" || scope == "all") return scope.toStdString();
        return std::nullopt;
    };
    // Shared by the tree and listing handlers so that a missing or unknown scope is refused in the
    // same way. The code is given twice, in the JSON body and as the HTTP status.
    auto refused = [] { return reply({{"code", 400}, {"message", "scope 参数错误"}}, 400, "Bad Request"); };
    server.route("GET", root + "/newcategory", [this, scopeOf, refused](const Request& r) {
        const auto scope = scopeOf(r);
        if (!scope) return refused();
        return reply({{"code", 200}, {"message", "OK"}, {"categories", catalogue_["trees"][*scope]}});
    });
    // The series of one category, or those matching a keyword, within the scope of the hall.
    auto listing = [this, scopeOf, refused](const Request& r, bool search) {
        const auto scope = scopeOf(r);
        if (!scope) return refused();
        // Built once per request, before the loop, because turning category ids into full entries
        // for each series would otherwise walk both trees again and again.
        const Json index = categoryIndex(catalogue_);
        std::set<int> inScope;
        for (const Json& id : catalogue_["scopes"][*scope]) inScope.insert(id.get<int>());
        // The same segment is a category id on one route and a keyword on the other. `number`
        // records whether it parsed, so that text such as "abc", which toInt turns into 0, cannot
        // match a category with id 0.
        const QString needle = lastSegment(r);
        bool number = false;
        const int categoryId = needle.toInt(&number);
        // Without per_page the limit is 20. A value that is zero, negative or not a number ends up
        // as 1, because toInt gives 0 for text it cannot read and max lifts the result.
        const int perPage =
            r.query().hasQueryItem("per_page") ? std::max(1, queryValue(r, "per_page").toInt()) : 20;
        Json rows = Json::array();
        for (const Json& series : catalogue_["series"]) {
            Json cats = Json::array();
            bool visible = false, inCategory = false;
            // One pass answers three questions: whether any category of the series lies in the
            // hall's scope, whether one of them is the category asked for, and which full entries
            // to attach. An id that the index lacks is left out of cats but still counts for the
            // first two.
            for (const Json& id : series["categories"]) {
                const int c = id.get<int>();
                visible = visible || inScope.count(c);
                inCategory = inCategory || (number && c == categoryId);
                if (index.contains(std::to_string(c))) cats.push_back(index[std::to_string(c)]);
            }
            // A search looks in the title and the speaker, ignoring case, and does not use
            // inCategory. An empty keyword is contained in any text, so it matches each series.
            const bool matches = search ? (q(series["titlealt"]).contains(needle, Qt::CaseInsensitive) ||
                                           q(series["speechmaker"]).contains(needle, Qt::CaseInsensitive))
                                        : inCategory;
            // A hall lists only its own categories; a search covers every series the hall shows.
            if (!search && !inScope.count(categoryId)) visible = false;
            // The rows keep the order of the sample data. Once perPage rows are collected, later
            // matches are passed over.
            if (visible && matches && int(rows.size()) < perPage) rows.push_back(subtable(series, cats));
        }
        // Read before rows is moved into the answer below; asking for the size afterwards would
        // look at a moved-from value.
        const int total = int(rows.size());
        return reply(
            {{"code", 200},
             {"message", "OK"},
             {"sutables",
              {{"current_page", 1}, {"data", std::move(rows)}, {"per_page", perPage}, {"total", total}}}});
    };
    // The two routes share one handler and differ in the flag alone, so scope checks, paging and
    // row layout stay alike for categories and searches.
    server.route("GET", root + "/newcategory/{id}",
                 [listing](const Request& r) { return listing(r, false); });
    server.route("GET", root + "/newcategorysearch/{keyword}",
                 [listing](const Request& r) { return listing(r, true); });

    // v2/medias/{menuidparent}/{menuidchild[_voice]}/{0|1}[/{episode id}]
    auto medias = [this](const Request& r) {
        // The key names the series within its parent: child 12 without a voice is "12", and child
        // 12 with voice "a" is "12_a".
        const QString key = r.param("key");
        const Json* found = nullptr;
        // The loop does not stop at a match, so if two series share parent, child and voice, the
        // last one wins. `found` points into catalogue_, which must not be changed while this
        // handler still uses it.
        for (const Json& series : catalogue_["series"]) {
            const QString child = QString::number(series["menuidchild"].get<int>());
            const QString voice = q(series["voice"]);
            const QString expected = voice.isEmpty() ? child : child + "_" + voice;
            if (q(series["menuidparent"]) == r.param("parent") && expected == key) found = &series;
        }
        // The flag must be "0" or "1", but its value does not alter the answer; whether the list
        // holds audio or video follows from the series' own mp4 field.
        if (!found || (r.param("flag") != "0" && r.param("flag") != "1"))
            return reply({{"code", 404}, {"message", "节目不存在"}}, 404, "Not Found");
        const Json& series = *found;
        const bool video = series["mp4"].get<int>() == 1;
        Json list = Json::array();
        // `index` counts the episodes passed so far, and `position` remembers the wanted one. With
        // no episode asked for, position stays 0 and playback begins at the first entry.
        int index = 0, position = 0;
        bool hit = false;
        const QString wanted = r.param("episode");
        for (const Json& e : series["episodes"]) {
            // Taken before the increment, so position is 0-based while itemidchildren below is
            // 1-based: for the third episode position is 2 and itemidchildren is 3.
            if (!wanted.isEmpty() && QString::number(e["id"].get<int>()) == wanted) {
                position = index;
                hit = true;
            }
            ++index;
            Json entry = {{"id", e["id"]},
                          {"category", video ? "mp4" : "mp3"},
                          {"mediatype", video ? "video" : "audio"},
                          {"itemid", std::to_string(e["id"].get<int>())},
                          {"itemidparent", series["menuidparent"]},
                          {"itemidchild", series["menuidchild"]},
                          {"itemidchildren", index},
                          {"voice", series["voice"]},
                          {"mediapath", "/media/catalogue"},
                          {"poster", ""}};
            // The key is left out altogether for audio entries, so a reader of this list has to
            // allow for its absence.
            if (video) entry["fileHlsUrl"] = "/media/catalogue/" + e["file"].get<std::string>() + ".m3u8";
            // The path carries no host; the answer gives the host separately in its domain fields.
            entry["fileHttpUrl"] = "/media/catalogue/" + e["file"].get<std::string>();
            entry["mediatime"] = "00:00:04";
            entry["titleshow"] = e["titleshow"];
            entry["titlefull"] =
                series["titlealt"].get<std::string>() + " " + e["titleshow"].get<std::string>();
            entry["title"] = e["titleshow"];
            list.push_back(std::move(entry));
        }
        // Checked after the loop because just the full pass shows that no episode has the wanted
        // id. Without `hit`, an unknown id would look the same as the first episode, as both leave
        // position at 0.
        if (!wanted.isEmpty() && !hit)
            return reply({{"code", 404}, {"message", "该集不存在"}}, 404, "Not Found");
        const Json index2 = categoryIndex(catalogue_);
        Json cats = Json::array(), parents = Json::array();
        // Fills cats and parents in step, so entry n of one belongs to entry n of the other. Two
        // categories under the same group therefore give that parent twice, and an id that the
        // index lacks is skipped in both.
        for (const Json& id : series["categories"]) {
            const std::string k = std::to_string(id.get<int>());
            if (!index2.contains(k)) continue;
            cats.push_back(index2[k]);
            parents.push_back({{"TARVO_ID", index2[k]["parent"]},
                               {"isShow", 1},
                               {"TARVO_NAME", "上级分类"},
                               {"postAt", "2020-01-01T00:00:00"},
                               {"TARVO_PARENT_ID", 0},
                               {"level", 2},
                               {"tarvoorder", 1}});
        }
        // The authority is the host with its port, if there is one, without scheme or path. The
        // same value serves all the host fields, so they point at the same media server.
        const QString domain = QUrl(roots_.media).authority();
        const std::string doc = series["intro"].get<std::string>() + "<p>主讲：" +
                                series["speechmaker"].get<std::string>() + "　地点：" +
                                series["speechplace"].get<std::string>() + "</p>";
        // All the keys are created blank first, so that they are present in the answer. The two
        // real values must be set after the loop, which would otherwise blank them again.
        Json browser = Json::object();
        for (const char* k :
             {"browser_name_regex", "browser_name_pattern", "parent", "browser", "browser_maker", "comment",
              "crawler", "version", "majorver", "minorver", "platform", "ismobiledevice", "istablet",
              "device_type", "device_pointing_method"})
            browser[k] = "";
        browser["browser"] = "Qt";
        browser["platform"] = "Linux";
        // The episode list goes into mp4list or mp3list according to `video`, and the other is an
        // empty array rather than null. The extra braces around the vodServers entry make it an
        // array of one object; without them it would become a plain object.
        return reply({{"code", 200},
                      {"message", "OK"},
                      {"bestserverinfo",
                       {{"id", "1"},
                        {"eth", "lo"},
                        {"ethaddr", "127.0.0.1"},
                        {"domain", s(domain)},
                        {"servername", "sample"},
                        {"host", s(domain)},
                        {"browser", browser},
                        {"client",
                         {{"ip", "127.0.0.1"},
                          {"country", "CN"},
                          {"continent", "AS"},
                          {"continent_name", "亚洲"},
                          {"isp", "本机"}}}}},
                      {"jiangtanginfo",
                       {{"autocode", ""},
                        {"vodServers",
                         {{{"id", 1},
                           {"code", "local"},
                           {"country", "CN"},
                           {"domain", s(domain)},
                           {"ftpserver", ""},
                           {"isDefault", 1},
                           {"isUsed", 1},
                           {"servername", "sample"},
                           {"android_host", s(domain)},
                           {"ios_host", s(domain)}}}},
                        {"liveReportName", ""},
                        {"liveReportUrl", ""},
                        {"subtable", subtable(series, cats)},
                        {"newcategoryparents", std::move(parents)},
                        {"mp3", video ? 0 : 1},
                        {"mp3list", video ? Json::array() : list},
                        {"mp4", video ? 1 : 0},
                        {"mp4list", video ? list : Json::array()},
                        {"pid", series["menuidparent"]},
                        {"cid", std::to_string(series["menuidchild"].get<int>())},
                        {"playlistindex", position},
                        {"doc",
                         {{"title", series["titlealt"]},
                          {"itemidtitle", series["titlealt"]},
                          {"pagetitle", series["titlealt"]},
                          {"mp4_download_single", ""},
                          {"mp3_download_single", ""},
                          {"doc_download", ""},
                          {"pdf_download", ""},
                          {"itemid", std::to_string(series["id"].get<int>())},
                          {"jingwencontent", doc},
                          {"jingwencontentsource", ""},
                          {"txt", 1},
                          {"titlefull", series["titlealt"]},
                          {"mediatype", video ? "video" : "audio"},
                          {"intro", series["intro"]},
                          {"coverImage", ""},
                          {"ji_pdf_donwload", ""}}}}}});
    };
    // Both forms run the same handler. An empty episode means the whole series with playlistindex
    // 0; a given one returns the same full list with playlistindex set to that episode.
    server.route("GET", root + "/medias/{parent}/{key}/{flag}", medias);
    server.route("GET", root + "/medias/{parent}/{key}/{flag}/{episode}", medias);
}

// Appends to the lists in blogSites_, so a second call on the same service would add each post and
// picture again. The blog handlers refer to those entries, which must stay in place for as long as
// the routes are in use.
void SampleService::installBlogs(loopback_http::Server& server) {
    struct Site {
        const char* key;
        QByteArray path;  // where the site lives on the sample service
        QByteArray api;
    };
    for (const Site& site : {Site{"fine", "/fine/blog", "/fine/blog/wp-json/wp/v2"},
                             Site{"culture", "/culture", "/culture/wp-json/wp/v2"}}) {
        // The handlers capture this string, or values made from it, by copy, because the Site
        // objects are gone once the loop ends.
        const std::string key = site.key;
        const QString siteUrl = options_.site + QString::fromUtf8(site.path);
        // The posts and pictures as the site's REST interface serves them. Picture addresses keep
        // their Chinese file names unencoded, as uploads on such sites do.
        wp_blog::Blog& blog = blogSites_[key];
        // This copies the sample posts once, at installation. The article pages further down read
        // blogs_ directly, so a later change to blogs_ would show there but not in the REST
        // answers.
        for (const Json& p : blogs_[key]["posts"])
            blog.posts.push_back({.id = p["id"].get<int>(),
                                  .modifiedGmt = p["modified_gmt"].get<std::string>(),
                                  .title = p["title"].get<std::string>(),
                                  .content = p["content"].get<std::string>(),
                                  .featuredMedia = p["featured_media"].get<int>(),
                                  .link = std::nullopt});
        // A picture marked `empty` gets an empty address, which gives clients a media item without
        // a file. Otherwise the name is the title plus "-300x300.png", the same pattern that the
        // uploads route compares with, so the two must change together.
        for (const Json& m : blogs_[key]["media"])
            blog.media.push_back({.id = m["id"].get<int>(),
                                  .address = m.value("empty", false)
                                                 ? std::string()
                                                 : s(siteUrl) + "/wp-content/uploads/2026/12/" +
                                                       m["title"].get<std::string>() + "-300x300.png"});
        // Each page asked for is printed, so a journey can follow the paging.
        server.route("GET", site.api + "/posts", [&blog, key, siteUrl](const Request& r) {
            // The answer is built first so that its status code can be printed along with the page
            // that was asked for.
            Response answer = blog.postsPage(r, siteUrl);
            std::printf("blog %s posts page %s of %s: %d\n", key.c_str(), qPrintable(queryValue(r, "page")),
                        qPrintable(queryValue(r, "per_page")), answer.code);
            return answer;
        });
        // Holds a reference to the blog and not a copy, so it answers from the same object as the
        // posts route.
        server.route("GET", site.api + "/media/{id}",
                     [&blog](const Request& r) { return blog.mediaItem(r.param("id")); });
        server.route("GET", site.path + "/wp-content/uploads/*", [this, key](const Request& r) {
            // Decoding matters here: a browser may send the Chinese name percent-encoded, while
            // the titles compared below are plain text.
            const QString name = lastSegment(r);
            // A .jpg name is not looked up: whatever it is called, the answer is the same 106 by
            // 150 picture. The .png names have to match a media title.
            if (name.endsWith(".jpg"))
                return Response::withContentType("image/jpeg",
                                                 makePicture(QColor("#c8b89a"), 106, 150, "JPG"));
            for (const Json& m : blogs_[key]["media"])
                if (name == q(m["title"]) + "-300x300.png")
                    return Response::withContentType("image/png",
                                                     makePicture(QColor(q(m["color"])), 300, 300));
            return Response::text("no such picture", 404, "Not Found");
        });
        // The article pages that a tapped row opens in the browser.
        server.route("GET", site.path + "/", [this, key](const Request& r) {
            // Without `p` the page shows all posts; with it, just the post whose id is written the
            // same way, so "7" matches id 7 and "07" does not. An id that matches nothing still
            // gives a page with the heading.
            QString body = "<h1>" + q(blogs_[key]["title"]) + "</h1>";
            for (const Json& p : blogs_[key]["posts"])
                if (queryValue(r, "p").isEmpty() || queryValue(r, "p") == QString::number(p["id"].get<int>()))
                    body += "<article><h2>" + q(p["title"]) + "</h2><p><small>" + q(p["modified_gmt"]) +
                            "</small></p>" + q(p["content"]) + "</article>";
            return Response::withContentType(
                "text/html; charset=utf-8",
                ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + q(blogs_[key]["title"]) +
                 "</title></head><body>" + body + "</body></html>")
                    .toUtf8());
        });
    }
}

void SampleService::installFiles(loopback_http::Server& server) {
    // Lesson and catalogue media, on any line: /media/<line>/<file>; handouts and materials are
    // generated PDF files.
    server.route("GET", "/media/*", [this](const Request& r) {
        // Just the last segment counts, so one file name requested through different lines leads
        // to the same clip.
        const QString name = lastSegment(r);
        // Handled before the media directory is looked at, so handouts work even when no directory
        // is set or ffmpeg is missing.
        if (name.endsWith(".pdf")) {
            // Drops just the last suffix: "lesson.2.pdf" gives "lesson.2". The outline below
            // counts pages from 0, so its entries 0 and 1 match the two pages made here; removing
            // a page means changing the outline too.
            const QString title = QFileInfo(name).completeBaseName();
            return Response::withContentType(
                "application/pdf",
                makePdf({{{"Handout " + title, "Sample teaching material of the college.", "Page 1"}},
                         {{"Exercises", "1. Read the text aloud.", "2. Write down one question."}}},
                        {{"讲义 " + title, 0, {{"正文", 0, {}}}}, {"练习", 1, {}}}));
        }
        // Creating the QFile opens nothing. The conditions run from left to right, so open() is
        // reached only with a directory set and a name without a slash, which can occur because
        // lastSegment decodes after cutting. This keeps the lookup to files directly inside
        // mediaDir.
        QFile file(QDir(options_.mediaDir).filePath(name));
        if (options_.mediaDir.isEmpty() || name.contains('/') || !file.open(QIODevice::ReadOnly))
            return Response::text("no such media file (is ffmpeg installed?)", 404, "Not Found");
        // The whole clip is read into memory, and ranges are cut from it afterwards, which suits
        // short clips.
        const QByteArray bytes = file.readAll();
        const QByteArray type = name.endsWith(".mp4") ? "video/mp4" : "audio/mpeg";
        std::printf("media %s\n", r.path().constData());
        // One byte range, as players ask for when they seek.
        const QByteArray range = r.header("Range");
        // Other units and lists of several ranges skip this block and get the whole file with
        // status 200, which HTTP allows for a Range that a server does not honour.
        if (range.startsWith("bytes=") && !range.contains(',')) {
            // After the six characters of "bytes=" there are three forms: "0-99" gives "0" and
            // "99", "500-" gives "500" and an empty end, and "-200" gives an empty start and
            // "200". value() returns an empty array if a part is missing, where indexing would go
            // out of bounds.
            const QList<QByteArray> ends = range.mid(6).split('-');
            bool okFirst = false, okLast = false;
            qint64 first = ends.value(0).toLongLong(&okFirst);
            // An empty end means up to the last byte: "500-" on a file of 1000 bytes gives last =
            // 999.
            qint64 last = ends.value(1).isEmpty() ? bytes.size() - 1 : ends.value(1).toLongLong(&okLast);
            // For 1000 bytes, "-200" gives 800 to 999; asking for more than the file holds starts
            // at 0. okFirst is set by hand, because parsing the empty start has failed above. A
            // bare "-" does not come here and is refused below.
            if (ends.value(0).isEmpty() && !ends.value(1).isEmpty()) {  // the last n bytes
                first = std::max<qint64>(0, bytes.size() - ends.value(1).toLongLong());
                last = bytes.size() - 1;
                okFirst = true;
            }
            // An end beyond the file is shortened and not refused: "900-5000" on 1000 bytes
            // becomes 900 to 999. This must come before the check below, which relies on the
            // shortened value.
            last = std::min<qint64>(last, bytes.size() - 1);
            // A start at or after the end of the file is refused: 1000 on a file of 1000 bytes. An
            // empty file fails too, because last is then -1. The 416 answer carries the real size,
            // so the client can ask again.
            if (!okFirst || first > last || first >= bytes.size())
                return Response::status(416, "Range Not Satisfiable")
                    .withHeader("Content-Range", "bytes */" + QByteArray::number(bytes.size()));
            // Both ends are inclusive, hence the + 1: 0 to 99 is 100 bytes, announced as "bytes
            // 0-99/1000".
            return Response::withContentType(type, bytes.mid(first, last - first + 1), 206, "Partial Content")
                .withHeader("Content-Range", "bytes " + QByteArray::number(first) + "-" +
                                                 QByteArray::number(last) + "/" +
                                                 QByteArray::number(bytes.size()))
                .withHeader("Accept-Ranges", "bytes");
        }
        // Accept-Ranges is sent with the full file as well, so a player learns from its first
        // request that it may seek.
        return Response::withContentType(type, bytes).withHeader("Accept-Ranges", "bytes");
    });
    server.route("GET", "/images/{name}", [](const Request& r) {
        static const QStringList colours = {"#b5651d", "#4f7cac", "#6a9a5b", "#a35b8f",
                                            "#c9a227", "#5b8fa3", "#8a6a5b"};
        const QString name = r.param("name");
        if (!name.endsWith(".png")) return Response::text("no such picture", 404, "Not Found");
        // The hash is unsigned, so the remainder is a valid index from 0 to 6, and it follows the
        // list if colours are added. A name keeps its colour throughout a run, so reloading does
        // not change a picture.
        const int pick = int(qHash(name) % colours.size());
        return Response::withContentType("image/png", makePicture(QColor(colours[pick]), 240, 160));
    });
    // The full-text retrieval site that the search pane opens in the browser: a search box whose
    // every search finds nothing, since the sample service holds no texts to search.
    server.route("GET", "/site/retrievalSite", [](const Request& r) {
        // Forms send a space as '+' and a real plus as %2B. Taking the value still encoded and
        // replacing '+' before decoding keeps them apart: "a+b%2Bc" becomes "a b+c". Decoding
        // first would turn both into spaces.
        QByteArray raw = r.query().queryItemValue("q", QUrl::FullyEncoded).toUtf8();
        const QString words = QUrl::fromPercentEncoding(raw.replace('+', "%20")).trimmed();
        // The words go back into the page as an attribute value, so they are escaped, quotes
        // included; otherwise a quotation mark in the search would end the attribute early.
        QString body = QStringLiteral(
                           "<form method=\"get\"><input name=\"q\" size=\"40\" "
                           "placeholder=\"经名、讲记或关键词\" value=\"%1\"> "
                           "<button type=\"submit\">检索</button></form>")
                           .arg(words.toHtmlEscaped());
        if (!words.isEmpty())
            body += QStringLiteral("<p>没有找到与“%1”相关的图文。这是本地示例服务提供的页面。</p>")
                        .arg(words.toHtmlEscaped());
        return Response::withContentType(
            "text/html; charset=utf-8",
            ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>图文检索</title></head><body>"
             "<h1>图文检索</h1>" +
             body + "</body></html>")
                .toUtf8());
    });
    // The retrieval site shown inside the client: a search over a few sample texts, whose pages
    // link to one another, to the college's mailbox and to a page that opens in a new window.
    static const QStringList searchTexts = {QStringLiteral("佛说阿弥陀经"), QStringLiteral("弟子规"),
                                            QStringLiteral("了凡四训")};
    // Takes finished HTML and inserts it unchanged, so callers have to escape any text that comes
    // from the request. The handlers capture this helper by copy, since it is local to
    // installFiles; searchTexts needs no capture because it is static.
    const auto searchPage = [](const QString& body) {
        return Response::withContentType(
            "text/html; charset=utf-8",
            ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>图文检索</title><style>"
             "body{font-family:sans-serif;margin:16px;line-height:1.6}a{display:inline-block;padding:6px 0}"
             "</style></head><body>" +
             body + "</body></html>")
                .toUtf8());
    };
    server.route("GET", "/site/webSearch", [searchPage](const Request& r) {
        QByteArray raw = r.query().queryItemValue("q", QUrl::FullyEncoded).toUtf8();
        const QString words = QUrl::fromPercentEncoding(raw.replace('+', "%20")).trimmed();
        QString body =
            QStringLiteral(
                "<h1>图文检索</h1><form method=\"get\"><input name=\"q\" size=\"24\" value=\"%1\"> "
                "<button type=\"submit\">检索</button></form><ul>")
                .arg(words.toHtmlEscaped());
        // An empty search lists all the texts. The number comes from the position in searchTexts
        // and not in the results, so a search for "弟子" shows a single link, still numbered 2, and
        // its id and address stay the same in any result list.
        for (int i = 0; i < searchTexts.size(); ++i)
            if (words.isEmpty() || searchTexts[i].contains(words))
                body += QStringLiteral("<li><a id=\"text-%1\" href=\"/site/webSearch/text/%1\">%2</a></li>")
                            .arg(i + 1)
                            .arg(searchTexts[i]);
        // Added whatever the search found. The new-window link names text 3 directly, so it
        // depends on searchTexts having at least three entries.
        body += QStringLiteral(
            "</ul><p><a id=\"mail\" href=\"mailto:office@college.example\">写信给学院</a></p>"
            "<p><a id=\"new-window\" href=\"/site/webSearch/text/3\" "
            "target=\"_blank\">在新窗口中打开</a></p>");
        return searchPage(body);
    });
    server.route("GET", "/site/webSearch/text/{n}", [searchPage](const Request& r) {
        // Text that is not a number becomes 0, so the lower bound refuses it along with real zeros
        // and negatives. Numbers start at 1, as in the links of the search page, hence the n - 1
        // when reading the list.
        const int n = r.param("n").toInt();
        if (n < 1 || n > searchTexts.size()) return Response::text("no such text", 404, "Not Found");
        return searchPage(
            QStringLiteral("<h1>%1</h1><p>示例图文第 %2 篇。这是本地示例服务提供的页面。</p>"
                           "<p><a id=\"back-to-search\" href=\"/site/webSearch\">返回检索</a></p>")
                .arg(searchTexts[n - 1])
                .arg(n));
    });
    // The college's web site: the introduction page and any other page the settings point at.
    server.route("GET", "/site/*", [](const Request& r) {
        // Skips the six characters of "/site/", so deeper paths keep their slashes in `page`. The
        // name is not percent-decoded, and any name gets a page with status 200; it is escaped
        // before being shown.
        const QString page = QString::fromUtf8(r.path().mid(6));
        const QString title =
            page == "introduction" ? QStringLiteral("学院简介") : QStringLiteral("网上学院");
        const QString body =
            page == "introduction"
                ? QStringLiteral(
                      "<p>网上学院为在职同学提供传统文化与经典的系统学习，课程分基础、本科与专科三个学科。</"
                      "p>"
                      "<p>这是本地示例服务提供的页面。</p>")
                : QStringLiteral("<p>本地示例服务上的页面：%1</p>").arg(page.toHtmlEscaped());
        return Response::withContentType(
            "text/html; charset=utf-8",
            ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
             "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>")
                .toUtf8());
    });
}

}  // namespace sample_service
