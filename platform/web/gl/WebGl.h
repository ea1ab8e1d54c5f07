// WebGl.h: the browser build's own versions of the GL and GLU calls that its OpenGL 1.1 emulation
// lacks or gets wrong. In the browser build the system's calls become these; natively they keep
// their own names beside Mesa's, for tests.
#pragma once

#include <GL/gl.h>

// glHint, except that the fog and perspective-correction hints, which the emulation refuses with
// GL_INVALID_ENUM, are taken and ignored (a hint may always be ignored).
void WebGlHint(GLenum target, GLenum mode);
// glNormal3f, taken and dropped: the emulation draws nothing when a normal is given once per
// triangle, and normals never reach the picture because lighting is never on.
void WebGlNormal3f(GLfloat x, GLfloat y, GLfloat z);
// glTexParameteri, with GL_CLAMP, which WebGL lacks, as GL_CLAMP_TO_EDGE (the same inside the
// image; only the half texel at the edge does not blend toward the border colour).
void WebGlTexParameteri(GLenum target, GLenum name, GLint value);

// glBegin, glEnd, glTexCoord2f, glVertex3f and glVertex3fv: triangles and triangle strips are
// gathered and handed on at glEnd without the triangles that lie wholly outside the view volume
// (the emulation's cost is per corner, and the engine sends far more than can show), and with every
// triangle that reaches behind the near plane cut at it, because the browser's software renderer
// draws a triangle with a corner near the eye's plane in one flat colour. Other primitives pass
// straight through. A colour given inside a gathered primitive would reach the emulation before its
// corners: the system gives colours outside.
void WebGlBegin(GLenum mode);
// Hands on the gathered primitive: unchanged when all of it can show and nothing reaches behind the
// near plane; nothing at all (no glBegin) when none of it can show; else only what can show, cut at
// the near plane where it must be (a strip stays one strip, its pieces joined by triangles of no
// area).
void WebGlEnd();
// Whether WebGlEnd leaves out what lies wholly outside the view (on from the start); off, it hands
// on everything in front of the near plane, for holding the picture against the one with the cull.
void WebGlCullToView(bool on);
// The texture coordinate of the corners that follow in this primitive.
void WebGlTexCoord2f(GLfloat s, GLfloat t);
// One corner, with the last texture coordinate given.
void WebGlVertex3f(GLfloat x, GLfloat y, GLfloat z);
// One corner from three floats.
void WebGlVertex3fv(const GLfloat* v);

// gluLookAt: the emulation's leaves the matrix unchanged.
void WebGluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                  GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ);
// gluPerspective; nothing for a zero depth range, field of view or aspect.
void WebGluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
// gluScaleImage of unsigned bytes with an area-weighted box filter (the emulation has none);
// GLU_INVALID_ENUM for other formats or types, GLU_INVALID_VALUE for negative sizes.
GLint WebGluScaleImage(GLenum format, GLsizei wIn, GLsizei hIn, GLenum typeIn, const void* dataIn,
                       GLsizei wOut, GLsizei hOut, GLenum typeOut, GLvoid* dataOut);
// gluBuild2DMipmaps of unsigned bytes: the image scaled to powers of two and every level down to
// 1 by 1 (the emulation has none); GLU_INVALID_ENUM or GLU_INVALID_VALUE as GLU's.
GLint WebGluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                           GLenum format, GLenum type, const void* data);

#ifdef __EMSCRIPTEN__
#define glHint WebGlHint
#define glTexParameteri WebGlTexParameteri
#define glNormal3f WebGlNormal3f
#define glBegin WebGlBegin
#define glEnd WebGlEnd
#define glTexCoord2f WebGlTexCoord2f
#define glVertex3f WebGlVertex3f
#define glVertex3fv WebGlVertex3fv
#define gluLookAt WebGluLookAt
#define gluPerspective WebGluPerspective
#define gluScaleImage WebGluScaleImage
#define gluBuild2DMipmaps WebGluBuild2DMipmaps
#endif
