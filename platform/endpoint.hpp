#pragma once
#include <string_view>

namespace curso {

// Whether a request may be posted to `url`: an absolute http or https URL of printable ASCII
// with a host, an optional port and no user part. Plain http is accepted only when the
// directory endpoint itself is plain http, whatever the host (this machine's too), so that an
// address from a reply cannot move the session, password included, off an encrypted connection.
bool endpointAceptable(std::string_view url, std::string_view directorio);

}  // namespace curso
