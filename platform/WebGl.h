// WebGl.h: the browser build's own versions of the GL calls that its OpenGL 1.1 emulation gets
// wrong; the GLU calls (gluLookAt, gluPerspective, gluScaleImage, gluBuild2DMipmaps) are the
// backend's own there.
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

#define glHint WebGlHint
#define glTexParameteri WebGlTexParameteri
#define glNormal3f WebGlNormal3f

// glBegin, glEnd, glTexCoord2f, glVertex3f and glVertex3fv: triangles and triangle strips are
// gathered and handed on at glEnd, with every triangle that reaches behind the near plane cut at
// it, because the browser's software renderer draws a triangle with a corner near the eye's plane
// in one flat colour. Other primitives pass straight through. A colour given inside a gathered
// primitive would reach the emulation before its corners: the system gives colours outside.
void WebGlBegin(GLenum mode);
// Hands on the gathered primitive: unchanged when wholly in front of the near plane, else cut at it
// (a strip stays one strip).
void WebGlEnd();
// The texture coordinate of the corners that follow in this primitive.
void WebGlTexCoord2f(GLfloat s, GLfloat t);
// One corner, with the last texture coordinate given.
void WebGlVertex3f(GLfloat x, GLfloat y, GLfloat z);
// One corner from three floats.
void WebGlVertex3fv(const GLfloat* v);

#define glBegin WebGlBegin
#define glEnd WebGlEnd
#define glTexCoord2f WebGlTexCoord2f
#define glVertex3f WebGlVertex3f
#define glVertex3fv WebGlVertex3fv
