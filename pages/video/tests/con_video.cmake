# Scripts of the video pages with a test clip installed as the page's video (con_video.sh): the
# test video.<name> for each con_video/<name>.script.
if(COURSE_BUILD_TESTS)
  file(GLOB CON_VIDEO_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/con_video/*.script)
  foreach(script ${CON_VIDEO_SCRIPTS})
    get_filename_component(stem ${script} NAME_WE)
    add_test(NAME video.${stem}
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/con_video.sh $<TARGET_FILE:course-driver>
                     $<TARGET_FILE:platform-fake> ${VIDEO_CLIPS_DIR} ${script}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endforeach()
endif()
