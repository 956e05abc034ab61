# Builds the Debian package of a built tree with cpack and checks what it
# installs and that its dependencies came from the programs' libraries.
# -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -DCPACK=<cpack>
set(out ${WORK_DIR}/debian_package)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR}
                        --target quorvane quorvane-cli quorvane_help quorvane_man_pages
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the packaged targets failed:\n${log}")
endif()
execute_process(COMMAND ${CPACK} -G DEB -B ${out} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB debs ${out}/*.deb)
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB made no package:\n${log}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c cannot read ${debs}")
endif()
set(missing)
foreach(path
    usr/bin/quorvane
    usr/bin/quorvane-cli
    usr/share/applications/quorvane.desktop
    usr/share/mime/packages/quorvane.xml
    usr/share/icons/hicolor/scalable/apps/quorvane.svg
    usr/share/icons/hicolor/16x16/apps/quorvane.png
    usr/share/icons/hicolor/256x256/apps/quorvane.png
    usr/share/metainfo/invalid.quorvane.Quorvane.metainfo.xml
    usr/share/quorvane/help/user_guide.pdf
    usr/share/quorvane/help/tutorial.pdf
    usr/share/quorvane/help/formulas.pdf
    usr/share/man/man1/quorvane.1.gz
    usr/share/man/man1/quorvane-cli.1.gz)
  string(REGEX MATCH " \\./${path}\n" found "${listing}")
  if(NOT found)
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the package lacks: ${missing}\n${listing}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(library libc6 libqt6widgets6 libstdc\\+\\+6)
  if(NOT depends MATCHES "(^|, )${library}( |,|$)")
    message(FATAL_ERROR "Depends lacks ${library}: ${depends}")
  endif()
endforeach()
message(STATUS "package ${debs} depends on: ${depends}")
