if(GLOOMHOLD_SANITIZE)
  # Applied to everything we build so that the instrumented code and its callers agree.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
