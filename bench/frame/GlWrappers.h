// GlWrappers.h: the link-time wrappers of the OpenGL calls and the swap that the frame benchmark
// records, times and stubs.
#pragma once

#include "platform/gl.h"
#include "platform/win32.h"

// The wrappers that GlRecording.cpp defines: the engine's calls reach them through --wrap, and the
// replay calls them too, so that it pays the same way into OpenGL and is stubbed alike.
extern "C"
{
    void __wrap_glAlphaFunc(GLenum func, GLclampf ref);
    void __wrap_glBegin(GLenum mode);
    void __wrap_glBindTexture(GLenum target, GLuint texture);
    void __wrap_glBlendFunc(GLenum source, GLenum destination);
    void __wrap_glClear(GLbitfield mask);
    void __wrap_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
    void __wrap_glColor3f(GLfloat r, GLfloat g, GLfloat b);
    void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void __wrap_glDisable(GLenum cap);
    void __wrap_glEnable(GLenum cap);
    void __wrap_glEnd();
    void __wrap_glFogf(GLenum name, GLfloat value);
    void __wrap_glFogfv(GLenum name, const GLfloat* values);
    void __wrap_glFogi(GLenum name, GLint value);
    void __wrap_glHint(GLenum target, GLenum mode);
    void __wrap_glLoadIdentity();
    void __wrap_glMatrixMode(GLenum mode);
    void __wrap_glNormal3f(GLfloat x, GLfloat y, GLfloat z);
    void __wrap_glPopMatrix();
    void __wrap_glPushMatrix();
    void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
    void __wrap_glScalef(GLfloat x, GLfloat y, GLfloat z);
    void __wrap_glTexCoord2f(GLfloat s, GLfloat t);
    void __wrap_glTexEnvi(GLenum target, GLenum name, GLint value);
    void __wrap_glTexParameteri(GLenum target, GLenum name, GLint value);
    void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
    void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
    void __wrap_glVertex3fv(const GLfloat* v);
    void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void __wrap_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
                          GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
                          GLdouble upZ);
    BOOL __wrap__Z11SwapBuffersP5HDC__(HDC dc);
}
