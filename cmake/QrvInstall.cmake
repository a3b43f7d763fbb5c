# cmake --install <build> --prefix <dir> lays the programs out as they run:
#
#   <dir>/lib/quorvin/   the program folder: Quorvin and Brellix (KQ-90 starts
#                        Brellix from the host's folder), the device modules
#                        KQ-xx.so, the communication libraries, Config/, EDS/,
#                        Icons/ and BLXUI.ini beside the executables, and the
#                        programs' test automation (lib*Automation.so), which
#                        they load only when a test script is named: the
#                        installed programs are tested with scripts too
#   <dir>/bin/           quorvin and brellix, links to the programs
#   <dir>/share/applications/   quorvin.desktop, brellix.desktop
#   <dir>/share/icons/hicolor/scalable/apps/   quorvin.svg, brellix.svg
#
# The simulators, qrvmanager and blxcli belong to the demos and the tests and
# stay in the build folder.
set(QRV_INSTALL_FOLDER lib/quorvin)

set(qrv_installed_modules "")
foreach(module KQ-10 KQ-20 KQ-30 KQ-31 KQ-32 KQ-40 KQ-50 KQ-60 KQ-61 KQ-70 KQ-80 KQ-90)
  if(TARGET ${module})
    list(APPEND qrv_installed_modules ${module})
    get_target_property(dir ${module} SOURCE_DIR)
    if(EXISTS ${dir}/Icons/${module}.ico)
      install(FILES ${dir}/Icons/${module}.ico DESTINATION ${QRV_INSTALL_FOLDER}/Icons)
    endif()
  endif()
endforeach()
set(qrv_installed_targets "")
foreach(target Quorvin Brellix QuorvinAutomation BrellixAutomation QrvProcessState QrvWindowState Ravlink Zentlink Halvo
        ${qrv_installed_modules})
  if(TARGET ${target})
    list(APPEND qrv_installed_targets ${target})
  endif()
endforeach()
if(NOT qrv_installed_targets)
  return()
endif()
install(TARGETS ${qrv_installed_targets}
        RUNTIME DESTINATION ${QRV_INSTALL_FOLDER}
        LIBRARY DESTINATION ${QRV_INSTALL_FOLDER})

if(TARGET Quorvin)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/config/ DESTINATION ${QRV_INSTALL_FOLDER}/Config)
endif()
if(TARGET KQ-10)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/modules/kq10/EDS/ DESTINATION ${QRV_INSTALL_FOLDER}/EDS)
endif()
if(TARGET Brellix)
  install(FILES ${CMAKE_SOURCE_DIR}/brellix/data/BLXUI.ini DESTINATION ${QRV_INSTALL_FOLDER})
  install(FILES ${CMAKE_SOURCE_DIR}/brellix/data/Brellix.ini DESTINATION ${QRV_INSTALL_FOLDER}/Config)
endif()

# A desktop entry, an icon and a link in bin/ per program. The entry names
# the program by its installed path, known only when it is installed (the
# prefix may be given to cmake --install).
function(qrv_install_desktop program id icon)
  if(NOT TARGET ${program})
    return()
  endif()
  install(FILES ${icon} DESTINATION share/icons/hicolor/scalable/apps RENAME ${id}.svg)
  set(entry ${CMAKE_SOURCE_DIR}/cmake/desktop/${id}.desktop.in)
  install(CODE "
    set(QRV_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${QRV_INSTALL_FOLDER}/${program}\")
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    message(STATUS \"Installing: \${root}/share/applications/${id}.desktop\")
    configure_file(\"${entry}\" \"\${root}/share/applications/${id}.desktop\" @ONLY)
    file(MAKE_DIRECTORY \"\${root}/bin\")
    file(CREATE_LINK \"../${QRV_INSTALL_FOLDER}/${program}\" \"\${root}/bin/${id}\" SYMBOLIC)
  ")
endfunction()
qrv_install_desktop(Quorvin quorvin ${CMAKE_SOURCE_DIR}/cmake/desktop/quorvin.svg)
qrv_install_desktop(Brellix brellix ${CMAKE_SOURCE_DIR}/host/ui/icons/314-brellix.svg)
