// WebBuildStamp.js: the build stamp of the program's WebAssembly, put at the head of opengl-game.js. The link
// writes the placeholder; cmake/WebBuildStamp.py puts the stamp in its place and in the module, so that the page
// can tell the module this script was built with from a stale or foreign one.
Module['buildStamp'] = '@WEB_BUILD_STAMP@';
