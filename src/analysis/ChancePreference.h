// Whether the window shows the chance of winning: a per-user value of its
// own, off unless it reads exactly "1" (a damaged value reads as off).
#pragma once

#include "base/Services.h"

namespace mornelle::analysis {

inline const std::string ShowChancesKey = "ShowChances";

inline bool ReadShowChances(Services& services) { return services.ReadStore(ShowChancesKey) == std::string("1"); }
inline void WriteShowChances(Services& services, bool on) { services.WriteStore(ShowChancesKey, on ? "1" : "0"); }

} // namespace mornelle::analysis
