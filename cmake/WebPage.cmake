# The web page: astrolabe.js and astrolabe.wasm, the preloaded files in astrolabe.data, and
# index.html (the loading bar, the WebGL2 check, the on-screen keyboard's text field, the
# back gesture and the state hook for the browser tests). bench.html measures the frame rate.

add_executable(astrolabe app/runners/WebMain.cpp)
target_link_libraries(astrolabe PRIVATE app_core)
set_target_properties(astrolabe PROPERTIES SUFFIX ".js")

# Files found by name at run time: the catalogue, the interface font and Earth's maps when
# xplanet-images is installed (the surfaces are procedural without them).
# (SHELL: keeps CMake from merging the repeated --preload-file flags.)
set(WEB_PRELOAD "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/data/content")
set(WEB_FONT "/usr/share/fonts/truetype/hack/Hack-Regular.ttf")
if(NOT EXISTS "${WEB_FONT}")
  message(FATAL_ERROR "${WEB_FONT} is missing: run scripts/setup.sh (fonts-hack)")
endif()
list(APPEND WEB_PRELOAD "SHELL:--preload-file ${WEB_FONT}@/data/fonts/unispace_rg.ttf")
foreach(map earth night)
  if(EXISTS "/usr/share/xplanet/images/${map}.jpg")
    list(APPEND WEB_PRELOAD
      "SHELL:--preload-file /usr/share/xplanet/images/${map}.jpg@/usr/share/xplanet/images/${map}.jpg")
  endif()
endforeach()

target_link_options(astrolabe PRIVATE
  ${WEB_PRELOAD}
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_astrolabe_state_json','_astrolabe_view','_astrolabe_where','_astrolabe_pass_timing','_astrolabe_resting','_astrolabe_scene_scale']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS','ccall']"
  -lopenal)

# The page and the benchmark page sit beside the module.
foreach(page index.html bench.html)
  configure_file("${CMAKE_SOURCE_DIR}/web/${page}" "${CMAKE_CURRENT_BINARY_DIR}/${page}" COPYONLY)
endforeach()
