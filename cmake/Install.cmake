# The installation folder is the program folder: executable, template, settings and resources
# side by side. The index database and the settings file belong to the user once installed, so a
# later install never overwrites them — that would orphan every account set.
install(PROGRAMS "${VELMO_STAGE_DIR}/velmo" DESTINATION .)
install(FILES "${VELMO_STAGE_DIR}/RaruzAzivad.mdb" "${VELMO_STAGE_DIR}/RaruzAzivad.pgsql" "${VELMO_STAGE_DIR}/Ime.DCT" "${VELMO_STAGE_DIR}/GB2BIG.tbl" DESTINATION .)
install(DIRECTORY "${VELMO_STAGE_DIR}/report/" DESTINATION report)
install(DIRECTORY "${VELMO_STAGE_DIR}/Bmp/" DESTINATION Bmp)
install(CODE "
  foreach(f AcctSet.mdb ConSQL.ini)
    if(NOT EXISTS \"\${CMAKE_INSTALL_PREFIX}/\${f}\")
      file(INSTALL \"${VELMO_STAGE_DIR}/\${f}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
    else()
      message(STATUS \"Kept: \${CMAKE_INSTALL_PREFIX}/\${f}\")
    endif()
  endforeach()
")
