# What `cmake --install` and the packages carry: the two programs, the data they find beside
# themselves (bin/../share/kelvora, see src/engine/core/resources.h) and what a desktop expects of
# an installed game (menu entry, icons, AppStream metainfo, man pages, licence). The tests,
# benchmarks and build tools have no install rules, so they stay out of both.
set(KEL_APP_ID org.kelvora.Kelvora)
set(KEL_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
# AppStream takes screenshots as web addresses only, so the metainfo names one only when the
# project's screenshot (docs/screenshot.png) has a public address to give.
set(KEL_SCREENSHOT_URL "" CACHE STRING "Web address of docs/screenshot.png for the AppStream metainfo (empty: none)")
# The packages' maintainer, also signing the change log.
set(KEL_PACKAGE_MAINTAINER "The Kelvora developers <developers@kelvora.org>" CACHE STRING
    "Name and mail address the packages give as their maintainer")

install(TARGETS kelvora-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KEL_DESKTOP)
  install(TARGETS kelvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Only what the game reads while it runs: the scene and template files (the sound recipes were
# rendered into the resources at build time) and the build's cooked scenes, meshes and sounds.
install(DIRECTORY ${KEL_ASSET_SOURCE_DIR}/scenes ${KEL_ASSET_SOURCE_DIR}/templates
        DESTINATION ${KEL_INSTALL_DATA_DIR}/assets)
install(DIRECTORY ${KEL_RESOURCE_DIR}/ DESTINATION ${KEL_INSTALL_DATA_DIR}/resources PATTERN "*.stamp" EXCLUDE)

# The menu entry, the metainfo and the man pages, with the project's version written in.
set(KEL_SCREENSHOTS "")
if(KEL_SCREENSHOT_URL)
  set(KEL_SCREENSHOTS "<screenshots>
    <screenshot type=\"default\">
      <caption>A level in the kitchen</caption>
      <image>${KEL_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
endif()
set(_kel_made ${CMAKE_BINARY_DIR}/desktop)
configure_file(${KEL_DESKTOP_DIR}/${KEL_APP_ID}.metainfo.xml ${_kel_made}/${KEL_APP_ID}.metainfo.xml @ONLY)
# Debian's packages carry their man pages and change log compressed, the same bytes every build
# (-n: no time stamp inside).
foreach(_kel_page man/kelvora.6 man/kelvora-headless.6 changelog)
  configure_file(${KEL_DESKTOP_DIR}/${_kel_page} ${_kel_made}/${_kel_page} @ONLY)
  add_custom_command(
    OUTPUT ${_kel_made}/${_kel_page}.gz
    COMMAND gzip -9nf -k ${_kel_made}/${_kel_page}
    DEPENDS ${_kel_made}/${_kel_page}
    COMMENT "Compressing ${_kel_page}"
    VERBATIM)
  list(APPEND _kel_compressed ${_kel_made}/${_kel_page}.gz)
endforeach()
add_custom_target(kel_compressed_docs ALL DEPENDS ${_kel_compressed})

if(KEL_DESKTOP)
  install(FILES ${KEL_DESKTOP_DIR}/${KEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_kel_made}/${KEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${KEL_DESKTOP_DIR}/${KEL_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(_kel_size IN LISTS KEL_ICON_SIZES)
    install(FILES ${CMAKE_BINARY_DIR}/icons/${_kel_size}x${_kel_size}/${KEL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_kel_size}x${_kel_size}/apps)
  endforeach()
  install(FILES ${_kel_made}/man/kelvora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${_kel_made}/man/kelvora-headless.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${KEL_DESKTOP_DIR}/copyright ${_kel_made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(cmake/KelPackage.cmake)
