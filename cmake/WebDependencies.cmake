# The web build's libraries. Emscripten brings GLFW, WebGL2 (OpenGL ES 3.0) and OpenAL as
# its own ports; the header-only libraries are Debian's, seen through a folder of links so
# that the compiler never sees the rest of the desktop's /usr/include; Dear ImGui is
# compiled from Debian's source package. Each is offered under the target name the desktop
# build uses, so the layers link the same way in both builds.

set(WEB_DEPS_INCLUDE "${CMAKE_BINARY_DIR}/web-deps/include")
file(MAKE_DIRECTORY "${WEB_DEPS_INCLUDE}")
foreach(dir glm nlohmann CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${WEB_DEPS_INCLUDE}/${dir}" SYMBOLIC)
endforeach()
file(CREATE_LINK "/usr/include/stb" "${WEB_DEPS_INCLUDE}/stb" SYMBOLIC)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${WEB_DEPS_INCLUDE}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${WEB_DEPS_INCLUDE}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${WEB_DEPS_INCLUDE}")

# Emscripten's own ports: the flags go to the link (its system headers hold GLFW's, and the
# flag given to a compile only earns a warning).
add_library(PkgConfig::GLFW INTERFACE IMPORTED)
target_link_options(PkgConfig::GLFW INTERFACE -sUSE_GLFW=3)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)

# stb's implementations: Debian's libstb holds them for the desktop; here they are compiled in.
add_library(web_stb STATIC "${CMAKE_SOURCE_DIR}/src/platform/web/stb/StbImplementation.cpp")
# As system headers, like Debian's on the desktop: their unused static helpers warn otherwise.
target_include_directories(web_stb SYSTEM PUBLIC "${WEB_DEPS_INCLUDE}/stb")
target_compile_options(web_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS web_stb)

set(ASTROLABE_IMGUI_SOURCE_DIR "${CMAKE_BINARY_DIR}/web-deps/imgui" CACHE PATH
    "Dear ImGui's sources for the web build (unpacked from Debian's source package)")
if(NOT EXISTS "${ASTROLABE_IMGUI_SOURCE_DIR}/imgui.cpp")
  execute_process(
    COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/fetch-imgui-source.sh" "${ASTROLABE_IMGUI_SOURCE_DIR}"
    RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "Dear ImGui's sources could not be unpacked into ${ASTROLABE_IMGUI_SOURCE_DIR}")
  endif()
endif()
add_library(web_imgui STATIC
  "${ASTROLABE_IMGUI_SOURCE_DIR}/imgui.cpp"
  "${ASTROLABE_IMGUI_SOURCE_DIR}/imgui_draw.cpp"
  "${ASTROLABE_IMGUI_SOURCE_DIR}/imgui_tables.cpp"
  "${ASTROLABE_IMGUI_SOURCE_DIR}/imgui_widgets.cpp")
target_include_directories(web_imgui SYSTEM PUBLIC "${ASTROLABE_IMGUI_SOURCE_DIR}")
target_compile_options(web_imgui PRIVATE -w)
# As with Debian's pkg-config file for imgui, its users see stb's headers too.
target_link_libraries(web_imgui PUBLIC web_stb)
add_library(PkgConfig::IMGUI ALIAS web_imgui)
