#include "mug/MugImageObject.h"

#include "mug/MugReader.h"

MugImageObject::MugImageObject()
{
    m_nType = 0;
    m_bTransparent = 1;
    m_nBehavior = MUG_BEHAVIOR_PUSH;
}

void MugImageObject::Mirror(int width)
{
    if ((m_dwFlags & MUG_FLAG_MASKED) || !m_bMirrorable)
        return;
    MugButtonObject::Mirror(width);
    m_bMirrored ^= 1;
}

void MugImageObject::GetInfo(MugObjectInfo* out)
{
    if (!out)
        return;
    MugButtonObject::GetInfo(out);
    out->frameCount = m_nFrameCount;
    out->frameWidth = m_nFrameWidth;
    out->frameHeight = m_nFrameHeight;
    out->noMirror = m_bNoMirror;
    out->textOffsetX = m_nTextOffsetX;
    out->textOffsetY = m_nTextOffsetY;
    for (int i = 0; i < 4; ++i)
        out->stateFrames[i] = m_StateFrames[i];
}

void MugImageObject::SetStateFrame(int i, BYTE value)
{
    if (i < 0 || i > 3)
        return;
    m_StateFrames[i] = value;
    if (i == 0)
        m_nImageIndex = value;
}

void MugImageObject::StepImageIndex(int delta)
{
    m_nImageIndex = static_cast<BYTE>(m_nImageIndex + delta);
    if (m_nImageIndex >= m_nFrameCount)
        m_nImageIndex = 0;
}

bool MugImageObject::LoadFromMug(MugReader& in)
{
    MugObject::LoadFromMug(in);
    ReadRect(in);
    m_nFrameWidth = in.U16();
    m_nFrameHeight = in.U16();
    m_nFrameCount = in.U8();
    in.Read(m_StateFrames, 4);
    m_nImageIndex = m_StateFrames[0];
    BYTE m = in.U8();
    m_FileName = in.Units(m);
    m_nDataOffset = in.U32();
    m_nDataSize = in.U32();
    m_nImageKind = in.U8();
    m_bNoMirror = in.U8();
    m_nTextOffsetX = in.U16();
    m_nTextOffsetY = in.U16();
    in.Skip(4);
    return in.Ok();
}
