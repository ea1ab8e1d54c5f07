# WebPage.cmake: the browser build's program, its page and its packed assets, all in <build>/site.
set(WEB_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(WEB_ASSETS_DIR "" CACHE PATH "The generated assets (a host build's assets folder) packed for the page")
if(NOT WEB_ASSETS_DIR)
    message(FATAL_ERROR "The web build needs WEB_ASSETS_DIR: the assets folder of a host build (scripts/web.sh)")
endif()

# A program of the page: linked as the page's script (opengl-game.js and .wasm) into `site`, with the page's own
# files beside it.
set(WEB_PAGE_FILES index.html page.js touch.js page.css favicon.svg)
function(web_program target site)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} OUTPUT_NAME opengl-game SUFFIX .js)
    target_link_options(${target} PRIVATE
        # The engine's own blocking loop runs as it is: the swap waits for the browser's next frame.
        -sASYNCIFY=1
        -sASYNCIFY_STACK_SIZE=65536
        # The page starts the program on a click (pointer lock and sound need a user gesture) and awaits main's
        # return value, its exit code.
        -sINVOKE_RUN=0
        "-sEXPORTED_RUNTIME_METHODS=['ccall']"
        # The assets come in packages of their own, loaded by the page before the program starts.
        -sFORCE_FILESYSTEM=1
        -sALLOW_MEMORY_GROWTH=1
        -sENVIRONMENT=web
        # The page allows scripts from its own server only, and no eval.
        -sDYNAMIC_EXECUTION=0)
    # The page: our own HTML and script, nothing from elsewhere.
    foreach(file ${WEB_PAGE_FILES})
        configure_file(${PROJECT_SOURCE_DIR}/platform/web/page/${file} ${site}/${file} COPYONLY)
    endforeach()
endfunction()
web_program(opengl-game ${WEB_SITE_DIR})

# An asset package: <name>.data with its loader <name>.js, from a folder laid out as the program reads it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FILE_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
# The page declares Module before it loads a package, so the loader needs no declaration of its own: --from-emcc
# leaves it out, and with it the reminder to build the program with -sFORCE_FILESYSTEM, which it is.
function(web_asset_package name folder)
    add_custom_command(OUTPUT ${WEB_SITE_DIR}/${name}.data ${WEB_SITE_DIR}/${name}.js
        COMMAND Python3::Interpreter ${FILE_PACKAGER} ${WEB_SITE_DIR}/${name}.data --preload ${folder}@/
                --js-output=${WEB_SITE_DIR}/${name}.js --from-emcc
        WORKING_DIRECTORY ${WEB_SITE_DIR}
        DEPENDS ${ARGN}
        COMMENT "Packing ${name} for the page"
        VERBATIM)
    add_custom_target(package-${name} ALL DEPENDS ${WEB_SITE_DIR}/${name}.data)
endfunction()

file(GLOB_RECURSE WEB_ASSET_FILES ${WEB_ASSETS_DIR}/*)
web_asset_package(assets ${WEB_ASSETS_DIR} ${WEB_ASSET_FILES})

# The web tests' build: the damaged packages they load with ?package=NAME (one asset missing or cut to half its
# size), and their switch of the GL emulation's cull (Module._WebTestCullToView), which the shipped page lacks.
option(WEB_TEST_PACKAGES "Also pack the damaged asset sets of the web tests, and link their switches" OFF)
if(WEB_TEST_PACKAGES)
    target_sources(opengl-game PRIVATE ${PROJECT_SOURCE_DIR}/tests/web/CullSwitch.cpp)
    set(WEB_DAMAGED
        "no-ambient missing ambient.wav" "no-ground missing ground.tga"
        "half-model half models/sodf8/tris.md2" "half-ambient half ambient.wav")
    foreach(entry ${WEB_DAMAGED})
        separate_arguments(entry)
        list(GET entry 0 name)
        list(GET entry 1 damage)
        list(GET entry 2 file)
        set(folder ${PROJECT_BINARY_DIR}/damaged/${name})
        add_custom_command(OUTPUT ${folder}.made
            COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/web/damage_assets.py ${WEB_ASSETS_DIR} ${folder}
                    ${damage} ${file}
            COMMAND ${CMAKE_COMMAND} -E touch ${folder}.made
            DEPENDS ${WEB_ASSET_FILES} ${PROJECT_SOURCE_DIR}/tests/web/damage_assets.py
            COMMENT "Damaging ${file} (${damage}) for the ${name} package")
        web_asset_package(${name} ${folder} ${folder}.made)
    endforeach()
    # The sound saved by sox as IMA ADPCM and as MS ADPCM (packages ima-adpcm-ambient, ms-adpcm-ambient).
    find_program(SOX_EXECUTABLE sox REQUIRED)
    foreach(encoding ima-adpcm ms-adpcm)
        set(folder ${PROJECT_BINARY_DIR}/damaged/${encoding}-ambient)
        add_custom_command(OUTPUT ${folder}.made
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_ASSETS_DIR} ${folder}
            COMMAND ${SOX_EXECUTABLE} -D ${WEB_ASSETS_DIR}/ambient.wav -e ${encoding} ${folder}/ambient.wav
            COMMAND ${CMAKE_COMMAND} -E touch ${folder}.made
            DEPENDS ${WEB_ASSET_FILES}
            COMMENT "Saving ambient.wav as ${encoding} for the ${encoding}-ambient package")
        web_asset_package(${encoding}-ambient ${folder} ${folder}.made)
    endforeach()
endif()
