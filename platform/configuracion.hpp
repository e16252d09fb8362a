#pragma once
#include <string>

namespace curso {

// `urlSoapServerNubo`, the platform's directory endpoint: the build setting
// COURSE_DIRECTORY_URL compiled in, unless the test driver has put another one in its place.
std::string urlSoapServerNubo();

// For the test driver only, which points the course at a local stand-in of the platform.
void sustituirUrlSoapServerNubo(std::string url);

}  // namespace curso
