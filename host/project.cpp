// Project files: reading with messages that name the field, opening, saving.
#include "host/project.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "host/base64.h"
#include "host/identity.h"
#include "host/json_text.h"
#include "host/param_lookup.h"

namespace host {
namespace {

using nlohmann::json;

// Thrown inside the reader only; turned into *error at the top.
struct Bad {
  // Field path and problem, ready to show; LoadProjectFile puts the file's path in front.
  std::string message;
};

// An empty field means the top-level object and is shown as "project". As this never returns, the
// code after a failed check can rely on that check.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
  throw Bad{(field.empty() ? "project" : field) + ": " + problem};
}

// Join("", "comp") is "comp" and Join("comp", "width") is "comp.width", so nested readers build
// the full path to a field.
std::string Join(const std::string& parent, const std::string& key) { return parent.empty() ? key : parent + "." + key; }
// Zero-based, as in "masks[0]".
std::string Index(const std::string& parent, std::size_t i) { return parent + "[" + std::to_string(i) + "]"; }

std::string Shown(const json& j) { return JsonExcerpt(j, 40); }

// j must already be known to be an object. Refusing unknown names means a misspelt field is
// reported instead of silently leaving its default in place.
void OnlyFields(const json& j, const std::string& field, std::initializer_list<const char*> allowed) {
  std::set<std::string> ok(allowed.begin(), allowed.end());
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!ok.count(it.key())) Fail(Join(field, it.key()), "unknown field");
}

// Hands back its own argument, so a caller can check and bind in one step; the reference lives
// only as long as the document j belongs to.
const json& Object(const json& j, const std::string& field) {
  if (!j.is_object()) Fail(field, "expected an object, got " + Shown(j));
  return j;
}

// The range checks built on this assume a finite value. true, false and numbers in quotes are
// refused, not converted.
double Number(const json& j, const std::string& field) {
  if (!j.is_number()) Fail(field, "expected a number, got " + Shown(j));
  double v = j.get<double>();
  if (!std::isfinite(v)) Fail(field, "must be a finite number");
  return v;
}

// Goes through double, so 3.0 counts as 3 while 3.5 is refused. The range is checked before the
// cast, which therefore cannot overflow; the bounds must be small enough for a double to hold
// exactly.
long Integer(const json& j, const std::string& field, long lo, long hi) {
  double v = Number(j, field);
  if (v != std::floor(v)) Fail(field, "expected an integer, got " + Shown(j));
  if (v < lo || v > hi) Fail(field, "must be " + std::to_string(lo) + ".." + std::to_string(hi) + " (got " + Shown(j) + ")");
  return static_cast<long>(v);
}

std::string Text(const json& j, const std::string& field) {
  if (!j.is_string()) Fail(field, "expected a string, got " + Shown(j));
  return j.get<std::string>();
}

// The index goes into the message, as in "masks[0].vertices[2].in[1]" for a bad y of a tangent.
void Point(const json& j, const std::string& field, double* x, double* y) {
  if (!j.is_array() || j.size() != 2) Fail(field, "expected [x, y], got " + Shown(j));
  *x = Number(j[0], Index(field, 0));
  *y = Number(j[1], Index(field, 1));
}

// Every time the comp uses must be a 32-bit count of ticks (frame rate × 100 a second).
void CheckTime(double seconds, const CompSettings& comp, const std::string& field) {
  // The 100 ticks held back are one frame. At 25 frames a second there are 2500 ticks a second, so
  // the limit is 2147483547 / 2500, about 858993 s.
  double limit = double(INT32_MAX - 100) / (comp.frame_rate * 100);
  // Written as a negated <= so that a NaN would fail too.
  if (!(seconds <= limit))
    Fail(field, "beyond the time range: at most " + std::to_string(static_cast<long long>(limit)) +
                    " s at this frame rate");
}

// A field that is absent keeps the value comp came in with. Values are stored as they pass, so a
// failure further on leaves comp partly changed.
void ReadComp(const json& j, const std::string& f, CompSettings* comp) {
  Object(j, f);
  OnlyFields(j, f, {"width", "height", "frame_rate", "duration", "depth", "downsample", "quality"});
  if (j.contains("width")) comp->width = static_cast<A_long>(Integer(j["width"], Join(f, "width"), 1, kMaxCompSide));
  if (j.contains("height")) comp->height = static_cast<A_long>(Integer(j["height"], Join(f, "height"), 1, kMaxCompSide));
  if (j.contains("frame_rate")) {
    double fps = Number(j["frame_rate"], Join(f, "frame_rate"));
    // time_step must be > 0: a rate of 0 or below has no frames.
    if (!(fps > 0) || fps > 10000) Fail(Join(f, "frame_rate"), "must be > 0 and at most 10000 (got " + Shown(j["frame_rate"]) + ")");
    comp->frame_rate = fps;
  }
  if (j.contains("duration")) {
    double d = Number(j["duration"], Join(f, "duration"));
    if (!(d > 0)) Fail(Join(f, "duration"), "must be > 0 seconds (got " + Shown(j["duration"]) + ")");
    comp->duration = d;
  }
  if (j.contains("depth")) {
    // The wider range first turns away fractions and wild numbers; a value such as 32 gets through
    // to the message that names the two depths.
    long depth = Integer(j["depth"], Join(f, "depth"), 0, 64);
    if (depth != 8 && depth != 16) Fail(Join(f, "depth"), "must be 8 or 16 (got " + Shown(j["depth"]) + ")");
    comp->deep = depth == 16;
  }
  if (j.contains("downsample")) {
    const json& d = j["downsample"];
    std::string df = Join(f, "downsample");
    if (!d.is_array() || d.size() != 2) Fail(df, "expected [x, y] factors, for example [1, 2] for half height");
    // Each factor is a divisor and becomes the denominator of a scale: [1, 2] gives 1/1 across and
    // 1/2 down.
    long x = Integer(d[0], Index(df, 0), 1, 64), y = Integer(d[1], Index(df, 1), 1, 64);
    comp->downsample_x = {1, static_cast<A_u_long>(x)};
    comp->downsample_y = {1, static_cast<A_u_long>(y)};
  }
  if (j.contains("quality")) {
    std::string q = Text(j["quality"], Join(f, "quality"));
    if (q != "high" && q != "low") Fail(Join(f, "quality"), "must be \"high\" or \"low\"");
    comp->quality = q == "high" ? PF_Quality_HI : PF_Quality_LO;
  }
  // Done last, when the frame rate is final, and even when no duration was given: at 10000 frames
  // a second the limit is about 2147 s, so a higher rate alone can put the existing duration out
  // of range.
  CheckTime(comp->duration, *comp, Join(f, "duration"));
}

// path and color are accepted as names for any source but read only for the one that uses them.
void ReadLayer(const json& j, const std::string& f, LayerSource* layer) {
  Object(j, f);
  OnlyFields(j, f, {"source", "path", "color"});
  // A layer object without a source is a pattern. The error branch at the end can therefore read
  // j["source"], which must exist when a const json is indexed.
  std::string source = j.contains("source") ? Text(j["source"], Join(f, "source")) : "pattern";
  if (source == "pattern") {
    layer->kind = LayerSource::Kind::kPattern;
  } else if (source == "solid") {
    layer->kind = LayerSource::Kind::kSolid;
    if (j.contains("color")) {
      const json& c = j["color"];
      std::string cf = Join(f, "color");
      if (!c.is_array() || (c.size() != 3 && c.size() != 4)) Fail(cf, "expected [r, g, b] or [r, g, b, a] (0..255)");
      // Alpha starts at 255, so a colour of three numbers is opaque.
      long v[4] = {0, 0, 0, 255};
      for (std::size_t k = 0; k < c.size(); ++k) v[k] = Integer(c[k], Index(cf, k), 0, 255);
      // The file lists r, g, b, a but the pixel starts with alpha: [255, 128, 0] is stored as
      // {255, 255, 128, 0}.
      layer->colour = {A_u_char(v[3]), A_u_char(v[0]), A_u_char(v[1]), A_u_char(v[2])};
    }
  } else if (source == "png") {
    layer->kind = LayerSource::Kind::kPng;
    if (!j.contains("path")) Fail(Join(f, "path"), "a png layer needs a path");
    // Kept as written; LoadProjectFile later resolves it against the project's folder, which is
    // not known here.
    layer->path = Text(j["path"], Join(f, "path"));
    if (layer->path.empty()) Fail(Join(f, "path"), "must not be empty");
  } else {
    Fail(Join(f, "source"), "must be \"pattern\", \"solid\" or \"png\" (got " + Shown(j["source"]) + ")");
  }
}

// An empty list is accepted and gives a shape without vertices.
std::vector<MaskVertex> ReadVertices(const json& j, const std::string& f) {
  if (!j.is_array()) Fail(f, "expected a list of vertices");
  std::vector<MaskVertex> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string vf = Index(f, i);
    const json& v = Object(j[i], vf);
    OnlyFields(v, vf, {"x", "y", "in", "out"});
    if (!v.contains("x") || !v.contains("y")) Fail(vf, "a vertex needs x and y");
    MaskVertex m;
    m.x = Number(v["x"], Join(vf, "x"));
    m.y = Number(v["y"], Join(vf, "y"));
    // Tangents are absolute positions; a missing one sits on the vertex (a corner).
    m.in_x = m.out_x = m.x;
    // Set before "in" and "out" are looked at, so that either can be given alone and the other
    // side stays a corner.
    m.in_y = m.out_y = m.y;
    if (v.contains("in")) Point(v["in"], Join(vf, "in"), &m.in_x, &m.in_y);
    if (v.contains("out")) Point(v["out"], Join(vf, "out"), &m.out_x, &m.out_y);
    out.push_back(m);
  }
  return out;
}

// comp must be read before this, since its frame rate bounds the key times.
void ReadMasks(const json& j, const std::string& f, const CompSettings& comp, std::vector<Mask>* masks) {
  if (!j.is_array()) Fail(f, "expected a list of masks");
  std::set<long> ids;
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string mf = Index(f, i);
    const json& m = Object(j[i], mf);
    OnlyFields(m, mf, {"id", "name", "closed", "vertices", "keys"});
    Mask mask;
    // The default is the one-based position, so the third mask gets 3. Zero is never given out,
    // because the path suite's checkout takes id 0 to mean that no mask is chosen.
    mask.id = static_cast<PF_PathID>(m.contains("id") ? Integer(m["id"], Join(mf, "id"), 1, 1000000) : long(i + 1));
    // Catches a default id meeting an explicit one as well as two equal explicit ids. Checkout
    // finds masks by id alone, so a duplicate would hide one of them.
    if (!ids.insert(mask.id).second) Fail(Join(mf, "id"), "two masks have id " + std::to_string(mask.id));
    mask.name = m.contains("name") ? Text(m["name"], Join(mf, "name")) : "Mask " + std::to_string(mask.id);
    if (m.contains("closed")) {
      if (!m["closed"].is_boolean()) Fail(Join(mf, "closed"), "expected true or false");
      mask.closed = m["closed"].get<bool>();
    }
    // Equal answers mean both fields or neither, and each is refused.
    if (m.contains("vertices") == m.contains("keys")) Fail(mf, "a mask has either vertices or keys");
    if (m.contains("vertices")) {
      // A still mask becomes one key at time 0, so later code deals with keys only. ProjectToJson
      // turns such a mask back into plain vertices.
      mask.keys.push_back(MaskKey{0, ReadVertices(m["vertices"], Join(mf, "vertices"))});
    } else {
      const json& keys = m["keys"];
      std::string kf = Join(mf, "keys");
      if (!keys.is_array() || keys.empty()) Fail(kf, "expected a list of at least one key");
      for (std::size_t k = 0; k < keys.size(); ++k) {
        std::string kkf = Index(kf, k);
        const json& key = Object(keys[k], kkf);
        OnlyFields(key, kkf, {"time", "vertices"});
        if (!key.contains("time") || !key.contains("vertices")) Fail(kkf, "a key needs time and vertices");
        double t = Number(key["time"], Join(kkf, "time"));
        if (t < 0) Fail(Join(kkf, "time"), "must be >= 0");
        CheckTime(t, comp, Join(kkf, "time"));
        // Strictly increasing, so no two keys share a time and no interval between keys has zero
        // length.
        if (!mask.keys.empty() && t <= mask.keys.back().time) Fail(Join(kkf, "time"), "keys must be in increasing time");
        mask.keys.push_back(MaskKey{t, ReadVertices(key["vertices"], Join(kkf, "vertices"))});
      }
    }
    masks->push_back(std::move(mask));
  }
}

// Checks only the shape of the parameters. Whether a name exists and a value suits it can be told
// only from the effect's definitions, so OpenProject finds that out.
void ReadEffect(const json& j, const std::string& f, Project* p) {
  Object(j, f);
  OnlyFields(j, f, {"match_name", "params", "dialog", "sequence_data"});
  if (!j.contains("match_name")) Fail(Join(f, "match_name"), "missing (the effect's match name)");
  p->match_name = Text(j["match_name"], Join(f, "match_name"));
  if (j.contains("params")) {
    const json& params = Object(j["params"], Join(f, "params"));
    for (auto it = params.begin(); it != params.end(); ++it) {
      std::string pf = Join(Join(f, "params"), it.key());
      // An object with "keys" is an animation. Any other value passes untouched and is judged by
      // SetValue when the project is opened.
      if (it.value().is_object() && it.value().contains("keys")) {
        const json& keys = it.value()["keys"];
        OnlyFields(it.value(), pf, {"keys"});
        if (!keys.is_array() || keys.empty()) Fail(Join(pf, "keys"), "expected a list of at least one key");
        for (std::size_t k = 0; k < keys.size(); ++k) {
          std::string kf = Index(Join(pf, "keys"), k);
          const json& key = Object(keys[k], kf);
          OnlyFields(key, kf, {"time", "frame", "value"});
          // Exactly one of the two: having both or neither makes the sides equal.
          if (key.contains("time") == key.contains("frame")) Fail(kf, "a key has either time (seconds) or frame");
          if (!key.contains("value")) Fail(kf, "a key needs a value");
          // Frame 50 at 25 frames a second is 2 s. This needs the comp's frame rate, so ReadComp
          // must have run. The result serves only the checks here.
          double t = key.contains("time") ? Number(key["time"], Join(kf, "time"))
                                          : double(Integer(key["frame"], Join(kf, "frame"), 0, 100000000)) /
                                                p->comp.frame_rate;
          if (t < 0) Fail(Join(kf, "time"), "must be >= 0");
          CheckTime(t, p->comp, Join(kf, key.contains("time") ? "time" : "frame"));
        }
      }
    }
    // Stored as the file wrote it; OpenProject works out the key times again from the same fields.
    p->params = params;
  }
  if (j.contains("dialog")) p->dialog = j["dialog"];
  if (j.contains("sequence_data")) {
    std::string bytes;
    if (!Base64Decode(Text(j["sequence_data"], Join(f, "sequence_data")), &bytes))
      Fail(Join(f, "sequence_data"), "not base64");
    // Once this is set, even to zero bytes, OpenProject restores the instance instead of setting
    // it up anew.
    p->sequence_data = bytes;
  }
}

// A file's path as a project in folder names it: relative to the folder when both are known.
std::string PathFrom(const std::string& folder, const std::string& path) {
  // An empty folder means it is unknown, and the path then stays as it was given.
  if (folder.empty() || path.empty()) return path;
  std::error_code ec;
  // A relative path is completed from the current directory, so both sides of the comparison below
  // start at the root.
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return path;
  // Works on the text of the paths alone: the file need not exist and links are not followed. From
  // /a/b, the path /a/img/x.png becomes ../img/x.png.
  std::filesystem::path relative =
      absolute.lexically_normal().lexically_relative(std::filesystem::path(folder).lexically_normal());
  // The result is empty when one path cannot be reached from the other, as with different drives;
  // the path as given is then the only usable one. generic_string writes forward slashes on each
  // platform.
  return relative.empty() ? path : relative.generic_string();
}

// A path a project in folder names, as the host opens it.
std::string PathIn(const std::string& folder, const std::string& path) {
  // An empty folder is what a project opened by bare file name has, and its relative paths then
  // count from the current directory.
  if (folder.empty() || path.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (std::filesystem::path(folder) / path).string();
}

// The file of text the dialog answers load, when they name one (null otherwise).
json* TextFileOf(json& dialog) {
  // Returns a pointer into dialog so that the caller can rewrite the path in place. contains comes
  // before the indexing because [] on a json that is not const would insert a missing key.
  return dialog.is_object() && dialog.contains("text_file") && dialog["text_file"].is_string() ? &dialog["text_file"]
                                                                                                : nullptr;
}

// Both tangents are written even for a corner, where they equal the vertex; ReadVertices gets the
// same shape back.
json VerticesToJson(const std::vector<MaskVertex>& vs) {
  json out = json::array();
  for (const MaskVertex& v : vs)
    out.push_back({{"x", v.x}, {"y", v.y}, {"in", {v.in_x, v.in_y}}, {"out", {v.out_x, v.out_y}}});
  return out;
}

}  // namespace

// On failure p may already hold the fields read before the bad one, so use it only after true.
// Fields the file leaves out keep what p had.
bool ParseProject(const json& j, Project* p, std::string* error) {
  try {
    Object(j, "");
    OnlyFields(j, "", {"host", "comp", "layer", "masks", "effect"});
    if (j.contains("host")) {
      const json& h = Object(j["host"], "host");
      OnlyFields(h, "host", {"id", "api"});
      // Starts from the defaults, so a host object with only an id keeps the default API version,
      // and the other way round.
      Identity id;
      if (h.contains("id") && !ParseApplId(Text(h["id"], "host.id"), &id.appl_id))
        Fail("host.id", "must be four characters, for example \"KeyG\"");
      if (h.contains("api") && !ParseApiVersion(Text(h["api"], "host.api"), &id.major, &id.minor))
        Fail("host.api", "must be major.minor, for example \"13.2\"");
      p->identity = id;
    }
    // The order matters: masks and effect parameters both check their times against the frame rate
    // read here.
    if (j.contains("comp")) ReadComp(j["comp"], "comp", &p->comp);
    if (j.contains("layer")) ReadLayer(j["layer"], "layer", &p->layer);
    if (j.contains("masks")) ReadMasks(j["masks"], "masks", p->comp, &p->masks);
    // The effect is the only required part; everything else has a value to fall back on.
    if (!j.contains("effect")) Fail("effect", "missing (the effect instance)");
    ReadEffect(j["effect"], "effect", p);
  } catch (const Bad& b) {
    *error = b.message;
    return false;
  }
  return true;
}

bool LoadProjectFile(const std::string& path, Project* p, std::string* error) {
  // Project files are small; anything bigger is not one.
  constexpr std::uintmax_t kMaxProjectBytes = 64u << 20;
  std::error_code ec;
  std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(st)) {
    *error = path + ": cannot open the project file (no such file)";
    return false;
  }
  // Tested before opening, because opening a named pipe could wait for a writer without end.
  if (!std::filesystem::is_regular_file(st)) {
    *error = path + ": not a regular file (a project is a JSON file)";
    return false;
  }
  // The limit is 67108864 bytes; the message shifts it back to 64 MiB.
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxProjectBytes) {
    *error = path + ": larger than " + std::to_string(kMaxProjectBytes >> 20) + " MiB, not a project file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    *error = path + ": cannot open the project file";
    return false;
  }
  json j;
  std::string why;
  if (!ParseJsonText(text, &j, &why)) {
    *error = path + ": not JSON: " + why;
    return false;
  }
  p->folder = std::filesystem::path(path).parent_path().string();
  // The two messages join into the form "a.json: comp.width: must be ...", naming both file and
  // field.
  if (!ParseProject(j, p, error)) {
    *error = path + ": " + *error;
    return false;
  }
  // Relative paths are the project file's own.
  if (p->layer.kind == LayerSource::Kind::kPng) p->layer.path = PathIn(p->folder, p->layer.path);
  // Rewritten in place, so from here on the paths no longer depend on where the project file lies.
  // A project parsed without a file skips this and keeps its paths as written.
  if (json* text_file = TextFileOf(p->dialog)) *text_file = PathIn(p->folder, text_file->get<std::string>());
  return true;
}

// Creates the instance, sets its parameters, and only then restores or sets up the sequence, so
// the effect meets its parameters already in place. A failure with bad_project set comes from the
// project; without it, the effect itself returned an error.
OpenedProject OpenProject(Effect& effect, const Project& project) {
  OpenedProject r;
  std::string error;
  auto inst = Instance::Create(effect, project.comp, project.layer, project.masks, &error);
  if (!inst) {
    r.error = error;
    r.bad_project = true;
    return r;
  }
  for (auto it = project.params.begin(); it != project.params.end(); ++it) {
    std::string field = "effect.params." + it.key();
    // A negative index means the name was not found, and error then says why.
    int index = inst->FindParam(it.key(), &error);
    if (index < 0) {
      r.error = field + ": " + error;
      r.bad_project = true;
      return r;
    }
    bool ok;
    // The same test as in ReadEffect, so what was checked there as an animation is treated as one
    // here.
    if (it.value().is_object() && it.value().contains("keys")) {
      std::vector<std::pair<double, json>> keys;
      for (const json& k : it.value()["keys"]) {
        // Relies on ReadEffect having checked that each key has a numeric time or frame and a
        // value; the conversion is the same, so the range it checked still holds.
        double t = k.contains("time") ? k["time"].get<double>() : k["frame"].get<double>() / project.comp.frame_rate;
        keys.emplace_back(t, k["value"]);
      }
      ok = inst->SetKeys(index, keys, &error);
    } else {
      ok = inst->SetValue(index, it.value(), &error);
    }
    if (!ok) {
      r.error = field + ": " + error;
      r.bad_project = true;
      return r;
    }
  }
  // Assigned before Setup or Restore runs, and kept on the instance so that ProjectToJson can
  // write the answers out again.
  inst->dialog_answers = project.dialog;
  // Stored sequence data holds what the dialog made; the answers are not played again.
  if (project.sequence_data && !project.dialog.is_null())
    r.ignored.push_back("effect.dialog: ignored, the stored sequence_data already holds the dialog's settings");
  // The choice rests on whether sequence data is present, not on its length.
  PF_Err err = project.sequence_data ? inst->Restore(&*project.sequence_data) : inst->Setup();
  // Looked at only when the effect reported no error, so an effect's own error takes precedence
  // over trouble with the dialog answers.
  if (!err && !inst->DialogProblems().empty()) {
    r.error = "effect.dialog: ";
    for (std::size_t k = 0; k < inst->DialogProblems().size(); ++k)
      r.error += (k ? "; " : "") + inst->DialogProblems()[k];
    r.bad_project = true;
    r.missing_fonts = inst->DialogMissingFonts();
    // The instance is handed over although the opening failed, so callers must test error and not
    // whether there is an instance.
    r.instance = std::move(inst);
    return r;
  }
  if (err) {
    // Names the selector that matches the call made above, Restore or Setup.
    r.error = std::string(project.sequence_data ? "SEQUENCE_RESETUP" : "SEQUENCE_SETUP") + " failed with " +
              FormatError(err);
    r.instance = std::move(inst);  // still set down properly by its owner
    return r;
  }
  r.instance = std::move(inst);
  return r;
}

// Only the layer comes from base; the rest is read from the live instance, so changes made since
// opening are saved. *out is written only on success.
bool ProjectToJson(Instance& inst, const Project& base, json* out, std::string* error, const std::string& folder) {
  Effect& effect = inst.Fx();
  json j;
  const Identity& id = effect.HostIdentity();
  j["host"] = {{"id", FormatApplId(id.appl_id)}, {"api", FormatApiVersion(id.major, id.minor)}};
  const CompSettings& c = inst.Comp();
  j["comp"] = {{"width", c.width},         {"height", c.height}, {"frame_rate", c.frame_rate},
               {"duration", c.duration},   {"depth", c.deep ? 16 : 8}};
  // Writes the denominators, which is how ReadComp takes the factors: scales of 1/1 and 1/2 become
  // [1, 2]. At full size the field is left out.
  if (c.downsample_x.den != 1 || c.downsample_y.den != 1)
    j["comp"]["downsample"] = {c.downsample_x.den, c.downsample_y.den};
  if (c.quality == PF_Quality_LO) j["comp"]["quality"] = "low";
  const LayerSource& l = base.layer;
  switch (l.kind) {
    case LayerSource::Kind::kPattern: j["layer"] = {{"source", "pattern"}}; break;
    case LayerSource::Kind::kSolid:
      // Alpha goes last, as ReadLayer expects, and is written even when opaque.
      j["layer"] = {{"source", "solid"}, {"color", {l.colour.red, l.colour.green, l.colour.blue, l.colour.alpha}}};
      break;
    case LayerSource::Kind::kPng: j["layer"] = {{"source", "png"}, {"path", PathFrom(folder, l.path)}}; break;
  }
  if (!inst.Masks().empty()) {
    json masks = json::array();
    for (const Mask& m : inst.Masks()) {
      json jm = {{"id", m.id}, {"name", m.name}, {"closed", m.closed}};
      // The reverse of ReadMasks. A single key at another time keeps the "keys" form, since plain
      // vertices would move it to time 0.
      if (m.keys.size() == 1 && m.keys[0].time == 0) {
        jm["vertices"] = VerticesToJson(m.keys[0].vertices);
      } else {
        jm["keys"] = json::array();
        for (const MaskKey& k : m.keys) jm["keys"].push_back({{"time", k.time}, {"vertices", VerticesToJson(k.vertices)}});
      }
      masks.push_back(jm);
    }
    j["masks"] = masks;
  }
  json e;
  e["match_name"] = effect.Desc().match_name;
  json params = json::object();
  // Index 0 is the input layer by the PF convention, so the saved parameters start at 1.
  for (int i = 1; i < inst.ParamCount(); ++i) {
    const ParamDefinition& pd = effect.Params()[static_cast<std::size_t>(i)];
    if (!KindHasValue(pd.Type())) continue;
    // This becomes the field name under effect.params, which OpenProject hands to FindParam on
    // loading.
    std::string key = ParamAddress(effect.Params(), i);
    // Serves still values and keys alike. False means *error is set and the whole save stops.
    auto value_json = [&](const ParamValue& v, json* out_value) {
      if (pd.Type() != PF_Param_ARBITRARY_DATA) {
        *out_value = ValueToJson(pd, v);
        return true;
      }
      // Arbitrary data sits behind a handle only the effect can read, so the effect flattens it to
      // bytes. The bytes go into a copy, which leaves the instance's track unchanged; with no
      // handle the copy is written as it stands.
      ParamValue flat = v;
      PF_Err err = v.arb ? effect.ArbFlatten(i, v.arb, &flat.flat, &inst) : PF_Err_NONE;
      if (err) {
        *error = "FLATTEN of \"" + pd.Name() + "\" failed (" + FormatError(err) + ")";
        return false;
      }
      *out_value = ValueToJson(pd, flat);
      return true;
    };
    const ParamTrack& t = inst.Track(i);
    json value;
    // A parameter that cannot vary over time is saved as its still value even if its track holds
    // keys.
    if (t.keys.empty() || (pd.Flags() & PF_ParamFlag_CANNOT_TIME_VARY)) {
      if (!value_json(t.value, &value)) return false;
    } else {
      value = {{"keys", json::array()}};
      for (const ParamKey& k : t.keys) {
        json v;
        if (!value_json(k.value, &v)) return false;
        // Written in seconds rather than frames, so a key that was read by frame number comes back
        // as a time: frame 50 at 25 frames a second is saved as 2.
        value["keys"].push_back({{"time", SecondsFromTicks(k.time, inst.Time())}, {"value", v}});
      }
    }
    params[key] = value;
  }
  e["params"] = params;
  std::string bytes;
  bool has = false;
  // has tells "no data" apart from data of zero bytes, and it decides which of the two fields
  // below is written.
  PF_Err err = inst.StoreSequenceData(&bytes, &has);
  if (err) {
    *error = "storing the sequence data failed (" + FormatError(err) + ")";
    return false;
  }
  // Stored sequence data holds what the dialog made of the answers, which a load does not
  // play again: they are kept only when there is none.
  if (has) {
    e["sequence_data"] = Base64Encode(bytes);
  } else if (!inst.dialog_answers.is_null()) {
    // A copy, so that only the saved text gets the path relative to the folder, while the instance
    // keeps the one the host can open.
    json dialog = inst.dialog_answers;
    if (json* text_file = TextFileOf(dialog)) *text_file = PathFrom(folder, text_file->get<std::string>());
    e["dialog"] = dialog;
  }
  j["effect"] = e;
  *out = j;
  return true;
}

bool SaveProject(Instance& inst, const Project& base, const std::string& path, std::string* error) {
  json j;
  std::error_code ec;
  // Made absolute so that PathFrom can compare it with the layer's path. If that fails, an empty
  // folder is passed on and the paths are saved as they stand.
  std::string folder = std::filesystem::absolute(path, ec).parent_path().string();
  // Comes before the file is opened, because opening it empties it: if the effect cannot flatten
  // its data, an earlier save stays intact.
  if (!ProjectToJson(inst, base, &j, error, ec ? std::string() : folder)) return false;
  // The result is not tested here; a folder that could not be made shows up as a file that cannot
  // be created.
  if (!ec) std::filesystem::create_directories(folder, ec);
  std::ofstream out(path);
  if (!out) {
    *error = path + ": cannot create the file";
    return false;
  }
  // Indented by two spaces. nlohmann's default object sorts its keys, so fields appear in
  // alphabetical order, not in the order they were set.
  out << j.dump(2) << "\n";
  if (!out) {
    *error = path + ": writing failed";
    return false;
  }
  return true;
}

}  // namespace host
