// The hand-written resource list before it is packed. The game merges the
// entries of a list by name without regard to case, so a name listed twice
// would silently replace the first entry: the build refuses it.
#pragma once

#include <string>
#include <vector>

namespace Content {

// Every element's own list, and the lists the loading screen reads into one
// script, must name each resource once (ignoring case). False, with the name
// and where it repeats in error, when one does not; also when the XML does not
// parse.
bool CheckResourceList(const std::vector<unsigned char>& xml, std::string& error);

}  // namespace Content
