#pragma once
#include <string>

namespace curso {

// `urlSoapServerNubo`, the platform's directory endpoint: the build setting
// COURSE_DIRECTORY_URL compiled in, unless the test driver has put another one in its place.
std::string urlSoapServerNubo();

// For the test driver only, which points the course at a local stand-in of the platform.
void sustituirUrlSoapServerNubo(std::string url);

// How long every request to the platform may take, in milliseconds, before it ends as a failed
// connection: the build setting COURSE_REQUEST_TIME_LIMIT_S, unless the test driver has put
// another one in its place.
long limiteEsperaMs();
void sustituirLimiteEsperaMs(long ms);

}  // namespace curso
