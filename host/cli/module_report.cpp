// Module descriptions for korvath list and info.
#include "host/cli/module_report.h"

#include "host/cli/module_text.h"

namespace korvath {

// The version appears twice, as the raw number and as readable text. Names and category are
// converted to UTF-8, without which dumping the JSON could throw.
nlohmann::json DescribeModule(const host::Module& module) {
  const host::Descriptor& d = module.Desc();
  return {{"file", module.Path()},
          {"kind", d.kind},
          {"name", ModuleText(d.name)},
          {"match_name", ModuleText(d.match_name)},
          {"category", ModuleText(d.category)},
          {"entry_point", d.entry_point},
          {"version", d.version},
          {"version_text", host::FormatVersion(d.version)},
          {"global_out_flags", d.global_out_flags},
          {"global_out_flags2", d.global_out_flags2}};
}

}  // namespace korvath
