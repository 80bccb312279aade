# The browser build (configured with emcmake, see scripts/web): the designer and the library's
# example page compiled to WebAssembly over the web host (platform/web/). The same subsystem
# libraries as the native build, without SDL, libpng, the tool and the tests. Modal loops wait
# through ASYNCIFY: the web host's pump sleeps in the browser's event loop.

# Exceptions are caught (the library's errors, the headless host's end of script).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp platform/fonts/*.cpp)
zemokar_library(zemokar_platform ${PLATFORM_SOURCES})
target_include_directories(zemokar_platform PUBLIC ${CMAKE_SOURCE_DIR})

# The headless host without libpng: the page writes no PNG (platform/web/no_png.cpp says so).
zemokar_library(zemokar_headless platform/headless/headless_host.cpp platform/web/no_png.cpp)
target_link_libraries(zemokar_headless PUBLIC zemokar_platform)

foreach(part engine lists files designer)
  file(GLOB PART_SOURCES CONFIGURE_DEPENDS ${part}/*.cpp)
  zemokar_library(zemokar_${part} ${PART_SOURCES})
endforeach()
target_link_libraries(zemokar_engine PUBLIC zemokar_platform)
target_link_libraries(zemokar_lists PUBLIC zemokar_engine)
target_link_libraries(zemokar_files PUBLIC zemokar_lists)
target_link_libraries(zemokar_designer PUBLIC zemokar_files)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
zemokar_library(zemokar_app ${APP_SOURCES})
target_link_libraries(zemokar_app PUBLIC zemokar_designer)
target_compile_definitions(zemokar_app PRIVATE ZEMOKAR_VERSION="${PROJECT_VERSION}")

# The web host, with the SDL host's key tables and frame placement (SDL's headers for its key
# enums only; platform/web/sdl_config stands in for the desktop's SDL configuration).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/platform/web/no_png.cpp)
zemokar_library(zemokar_web ${WEB_SOURCES} platform/sdl/scancodes.cpp platform/sdl/layout_keys.cpp
                platform/sdl/frame_blit.cpp)
find_path(ZEMOKAR_SDL2_HEADERS SDL_scancode.h PATHS /usr/include/SDL2 NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
target_include_directories(zemokar_web PUBLIC ${CMAKE_SOURCE_DIR}/platform/web/sdl_config
                           ${ZEMOKAR_SDL2_HEADERS})
target_link_libraries(zemokar_web PUBLIC zemokar_platform)
set(ZEMOKAR_WEB_JS ${CMAKE_SOURCE_DIR}/platform/web/web_library.js)
target_link_options(zemokar_web INTERFACE --js-library=${ZEMOKAR_WEB_JS} -lidbfs.js
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072 "-sASYNCIFY_IMPORTS=['zemokar_web_wait']"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','addRunDependency','removeRunDependency','ccall','cwrap','UTF8ToString']
  -sFORCE_FILESYSTEM=1)

# The page's files beside the program (in its output folder): index.html, scripts, style.
function(zemokar_web_page target folder)
  set(copies)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${folder}/${name} DEPENDS ${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${folder}/${name})
    list(APPEND copies ${folder}/${name})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copies})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZEMOKAR_WEB_JS})
endfunction()

add_executable(zemokar app/main.cpp)
target_link_libraries(zemokar PRIVATE zemokar_app zemokar_web)
zemokar_web_page(zemokar ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/platform/web/index.html
                 ${CMAKE_SOURCE_DIR}/platform/web/page.js ${CMAKE_SOURCE_DIR}/platform/web/page.css)

# The library over the web host, and the example page built on it.
file(GLOB LIBRARY_SOURCES CONFIGURE_DEPENDS library/*.cpp library/web/*.cpp)
zemokar_library(zemokar_library ${LIBRARY_SOURCES})
target_include_directories(zemokar_library PUBLIC ${CMAKE_SOURCE_DIR}/include
                           ${CMAKE_SOURCE_DIR}/library/web/include)
target_link_libraries(zemokar_library PUBLIC zemokar_files zemokar_headless zemokar_web)
target_compile_definitions(zemokar_library PRIVATE ZEMOKAR_VERSION="${PROJECT_VERSION}")
if(EXISTS ${CMAKE_SOURCE_DIR}/examples/web/CMakeLists.txt)
  add_subdirectory(examples/web)
endif()
