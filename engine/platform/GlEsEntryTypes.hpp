#pragma once
// The browser build's names for GlApi's entry types. The desktop takes them from
// GL/glcorearb.h; WebGL 2 offers the same calls as OpenGL ES 3.0, whose header declares the
// functions but names no pointer types, so each is read off its declaration here. An entry
// added to GlApi gets its line here too.

#include <GLES3/gl3.h>

namespace throng {

using PFNGLACTIVETEXTUREPROC = decltype(&::glActiveTexture);
using PFNGLATTACHSHADERPROC = decltype(&::glAttachShader);
using PFNGLBINDBUFFERPROC = decltype(&::glBindBuffer);
using PFNGLBINDFRAMEBUFFERPROC = decltype(&::glBindFramebuffer);
using PFNGLBINDRENDERBUFFERPROC = decltype(&::glBindRenderbuffer);
using PFNGLBINDTEXTUREPROC = decltype(&::glBindTexture);
using PFNGLBINDVERTEXARRAYPROC = decltype(&::glBindVertexArray);
using PFNGLBLENDFUNCPROC = decltype(&::glBlendFunc);
using PFNGLBLITFRAMEBUFFERPROC = decltype(&::glBlitFramebuffer);
using PFNGLBUFFERDATAPROC = decltype(&::glBufferData);
using PFNGLBUFFERSUBDATAPROC = decltype(&::glBufferSubData);
using PFNGLCHECKFRAMEBUFFERSTATUSPROC = decltype(&::glCheckFramebufferStatus);
using PFNGLCLEARPROC = decltype(&::glClear);
using PFNGLCLEARCOLORPROC = decltype(&::glClearColor);
using PFNGLCOMPILESHADERPROC = decltype(&::glCompileShader);
using PFNGLCREATEPROGRAMPROC = decltype(&::glCreateProgram);
using PFNGLCREATESHADERPROC = decltype(&::glCreateShader);
using PFNGLCULLFACEPROC = decltype(&::glCullFace);
using PFNGLDELETEBUFFERSPROC = decltype(&::glDeleteBuffers);
using PFNGLDELETEFRAMEBUFFERSPROC = decltype(&::glDeleteFramebuffers);
using PFNGLDELETEPROGRAMPROC = decltype(&::glDeleteProgram);
using PFNGLDELETERENDERBUFFERSPROC = decltype(&::glDeleteRenderbuffers);
using PFNGLDELETESHADERPROC = decltype(&::glDeleteShader);
using PFNGLDELETETEXTURESPROC = decltype(&::glDeleteTextures);
using PFNGLDELETEVERTEXARRAYSPROC = decltype(&::glDeleteVertexArrays);
using PFNGLDEPTHFUNCPROC = decltype(&::glDepthFunc);
using PFNGLDEPTHMASKPROC = decltype(&::glDepthMask);
using PFNGLDISABLEPROC = decltype(&::glDisable);
using PFNGLDRAWELEMENTSINSTANCEDPROC = decltype(&::glDrawElementsInstanced);
using PFNGLENABLEPROC = decltype(&::glEnable);
using PFNGLENABLEVERTEXATTRIBARRAYPROC = decltype(&::glEnableVertexAttribArray);
using PFNGLFRAMEBUFFERRENDERBUFFERPROC = decltype(&::glFramebufferRenderbuffer);
using PFNGLFRONTFACEPROC = decltype(&::glFrontFace);
using PFNGLGENBUFFERSPROC = decltype(&::glGenBuffers);
using PFNGLGENFRAMEBUFFERSPROC = decltype(&::glGenFramebuffers);
using PFNGLGENRENDERBUFFERSPROC = decltype(&::glGenRenderbuffers);
using PFNGLGENTEXTURESPROC = decltype(&::glGenTextures);
using PFNGLGENVERTEXARRAYSPROC = decltype(&::glGenVertexArrays);
using PFNGLGENERATEMIPMAPPROC = decltype(&::glGenerateMipmap);
using PFNGLGETERRORPROC = decltype(&::glGetError);
using PFNGLGETPROGRAMINFOLOGPROC = decltype(&::glGetProgramInfoLog);
using PFNGLGETPROGRAMIVPROC = decltype(&::glGetProgramiv);
using PFNGLGETSHADERINFOLOGPROC = decltype(&::glGetShaderInfoLog);
using PFNGLGETSHADERIVPROC = decltype(&::glGetShaderiv);
using PFNGLGETSTRINGPROC = decltype(&::glGetString);
using PFNGLGETUNIFORMLOCATIONPROC = decltype(&::glGetUniformLocation);
using PFNGLLINKPROGRAMPROC = decltype(&::glLinkProgram);
using PFNGLPIXELSTOREIPROC = decltype(&::glPixelStorei);
using PFNGLREADBUFFERPROC = decltype(&::glReadBuffer);
using PFNGLREADPIXELSPROC = decltype(&::glReadPixels);
using PFNGLRENDERBUFFERSTORAGEPROC = decltype(&::glRenderbufferStorage);
using PFNGLSHADERSOURCEPROC = decltype(&::glShaderSource);
using PFNGLTEXIMAGE2DPROC = decltype(&::glTexImage2D);
using PFNGLTEXPARAMETERIPROC = decltype(&::glTexParameteri);
using PFNGLUNIFORM1IPROC = decltype(&::glUniform1i);
using PFNGLUNIFORM3FVPROC = decltype(&::glUniform3fv);
using PFNGLUNIFORM4FVPROC = decltype(&::glUniform4fv);
using PFNGLUNIFORMMATRIX4FVPROC = decltype(&::glUniformMatrix4fv);
using PFNGLUSEPROGRAMPROC = decltype(&::glUseProgram);
using PFNGLVERTEXATTRIBDIVISORPROC = decltype(&::glVertexAttribDivisor);
using PFNGLVERTEXATTRIBPOINTERPROC = decltype(&::glVertexAttribPointer);
using PFNGLVIEWPORTPROC = decltype(&::glViewport);

} // namespace throng
