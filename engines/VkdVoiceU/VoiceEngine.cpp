#include "VoiceEngine.h"

#include "DemoTables.h"
#include "base/DebugLog.h"
#include "platform/CPowerTTSCE.h"
#include "platform/SoundOut.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <thread>

NAV_ENGINE_EXPORTS(IVoiceGuide, VoiceEngine)

namespace {

// Prompt ids are seven units long ("CT00035").
constexpr std::size_t kPromptIdUnits = 7;

// Effect sounds: a 60 ms sine tone at 22050 Hz whose pitch steps with the id, faded in and out.
constexpr int kEffectRate = 22050;
constexpr int kEffectMs = 60;

std::vector<std::int16_t> EffectTone(WORD id)
{
    const double hz = 600.0 + (id % 50) * 20.0;
    const std::size_t n = kEffectRate * kEffectMs / 1000;
    std::vector<std::int16_t> samples(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double fade = std::min({1.0, i / 200.0, (n - i) / 200.0});
        samples[i] = static_cast<std::int16_t>(8000.0 * fade * std::sin(2.0 * 3.141592653589793 * hz * i / kEffectRate));
    }
    return samples;
}

}  // namespace

int VoiceEngine::PlayPoiAudio(DWORD poiAudioId, int mode, DWORD)
{
    DebugLog(u"{Voice} poi audio play %u %d\n", static_cast<unsigned>(poiAudioId), mode);
    return 1;
}

void VoiceEngine::StopPoiAudio(int, int)
{
    DebugLog(u"{Voice} poi audio stop\n");
}

int VoiceEngine::PlayEffect(WORD id)
{
    DebugLog(u"{Voice} 효과음: %d\n", static_cast<int>(id));
    bool idle = false;
    if (!m_bEffectPlaying.compare_exchange_strong(idle, true))
        return 1; // one effect sounds at a time; this one is heard as already sounding
    if (m_effectThread.joinable())
        m_effectThread.join(); // the last effect has ended
    m_effectThread = std::thread([this, id] {
        const std::vector<std::int16_t> samples = EffectTone(id);
        CPowerTTSCE* tts = nullptr;
        {
            std::lock_guard lock(m_lock);
            tts = m_pTts;
        }
        // Through the program's speech engine when there is one: its sound device is the program's
        // only one (this library's own output would open a second).
        if (tts)
            tts->PlaySamples(samples.data(), samples.size(), kEffectRate, m_bEffectStop);
        else if (auto out = SoundOut::Open(kEffectRate))
            out->Play(samples.data(), samples.size(), m_bEffectStop);
        m_bEffectPlaying = false;
    });
    EngineStopAtEnd(this, [this] { StopEffect(); });
    return 1;
}

void VoiceEngine::StopEffect()
{
    m_bEffectStop = true;
    if (m_effectThread.joinable())
        m_effectThread.join();
    m_bEffectStop = false;
    EngineForgetAtEnd(this);
}

std::vector<DemoPrompt> VoiceEngine::LoadPrompts(const char16_t* folder)
{
    if (!folder || !folder[0])
        return {};
    std::u16string path = folder;
    if (path.back() != u'\\')
        path += u'\\';
    path += u"prompts.bin";
    DemoFile file;
    if (EngineLoad(file, path.c_str(), "PRM1") != DEMO_OK)
        return {};
    std::vector<DemoPrompt> prompts = DemoTable<DemoPrompt>(file, "PRMT");
    for (DemoPrompt& p : prompts) {
        p.id[7] = 0;
        p.text[39] = 0;
    }
    return prompts;
}

// The recorded prompts of the Wav folder; the engine opens without them too.
DWORD VoiceEngine::Open(const char16_t* promptFolder, DWORD reserved1, DWORD reserved2)
{
    std::lock_guard lock(m_lock);
    m_builtIn = LoadPrompts(promptFolder);
    m_prompts = m_builtIn;
    m_bOpen = true;
    return m_builtIn.empty() ? 0 : 1;
}

void VoiceEngine::Close()
{
    StopEffect();
    std::lock_guard lock(m_lock);
    m_bOpen = false;
    m_pTts = nullptr;
}

void VoiceEngine::SetTtsEngine(CPowerTTSCE* tts)
{
    std::lock_guard lock(m_lock);
    m_pTts = tts;
}

void VoiceEngine::SetVolumes(BYTE master, BYTE guidance, BYTE warning, BYTE effect)
{
    std::lock_guard lock(m_lock);
    m_volumes[0] = master;
    m_volumes[1] = guidance;
    m_volumes[2] = warning;
    m_volumes[3] = effect;
}

DWORD VoiceEngine::SetPromptFolder(const char16_t* folder)
{
    std::lock_guard lock(m_lock);
    if (!folder || !folder[0]) {
        m_prompts = m_builtIn;
        return static_cast<DWORD>(m_prompts.size());
    }
    std::vector<DemoPrompt> prompts = LoadPrompts(folder);
    if (prompts.empty())
        return 0;
    m_prompts = std::move(prompts);
    return static_cast<DWORD>(m_prompts.size());
}

void VoiceEngine::SetPlayCallbacks(VoicePlayCallback onStart, VoicePlayCallback onEnd, void* reserved1,
                                   void* reserved2)
{
    std::lock_guard lock(m_lock);
    m_onStart = onStart;
    m_onEnd = onEnd;
}

const DemoPrompt* VoiceEngine::Find(const char16_t* id) const
{
    for (const DemoPrompt& p : m_prompts)
        if (u16ncmp(p.id, id, kPromptIdUnits) == 0)
            return &p;
    return nullptr;
}

namespace {

// The number of a code's five units after its two letters, read whatever its padding (blanks or
// zeros); -1 when they are not a number.
int CodeNumber(const char16_t* code)
{
    int n = 0;
    bool digits = false;
    for (std::size_t i = 2; i < kPromptIdUnits; ++i) {
        if (code[i] >= u'0' && code[i] <= u'9') {
            n = n * 10 + (code[i] - u'0');
            digits = true;
        } else if (code[i] != u' ' || digits) {
            return -1;
        }
    }
    return digits ? n : -1;
}

// The digit prompts of a fee in Korean: 1-9 a digit, 11-19 tens, 21-29 hundreds, 31-39 thousands,
// 41-49 ten thousands, 51 a hundred thousand (said before 50, which then adds nothing).
std::u16string NumberWords(int n)
{
    static const char16_t* const kDigits[] = {u"", u"일", u"이", u"삼", u"사", u"오", u"육", u"칠", u"팔", u"구"};
    static const char16_t* const kUnits[] = {u"", u"십", u"백", u"천", u"만"};
    if (n == 51)
        return u"십만";
    if (n == 50)
        return u"";
    const int digit = n % 10;
    const int place = n / 10;
    if (n > 0 && n < 50 && digit != 0) {
        std::u16string words = place > 0 && digit == 1 ? u"" : kDigits[digit];
        return words + kUnits[place];
    }
    char16_t text[16];
    u16snprintf(text, 16, u"%d", n);
    return text;
}

}  // namespace

std::u16string VoiceEngine::SayCode(const char16_t* code, bool* number) const
{
    *number = false;
    if (code[0] == u'T' && code[1] == u'M') {
        const int hour = CodeNumber(code);
        if (hour < 0)
            return {};
        char16_t hourText[24];
        u16snprintf(hourText, 24, u"%d시입니다", hour);
        return hourText;
    }
    if (code[0] == u'N' && code[1] == u'M') {
        const int n = CodeNumber(code);
        if (n < 0)
            return {};
        *number = true;
        return NumberWords(n);
    }
    // A position token names a place for the map; the stand-in has no words for it.
    if (code[0] == u'N' && code[1] == u'D')
        return {};
    if (const DemoPrompt* p = Find(code))
        return p->text;
    return {};
}

// Speaks the texts of the prompt codes written one after the other (recorded prompts, the time
// signal's hour "TM", number prompts "NM", position tokens "ND") through the text-to-speech engine,
// which plays the texts of several calls one after the other, and logs it as spoken. 1 when
// something was spoken.
int VoiceEngine::PlayPrompt(const char16_t* promptIds)
{
    std::u16string text;
    {
        std::lock_guard lock(m_lock);
        const std::size_t length = promptIds ? u16len(promptIds) : 0;
        bool lastNumber = false;
        for (std::size_t at = 0; at + kPromptIdUnits <= length; at += kPromptIdUnits) {
            bool number = false;
            const std::u16string said = SayCode(promptIds + at, &number);
            if (said.empty())
                continue;
            if (!text.empty() && !(number && lastNumber))
                text += u' ';
            text += said;
            lastNumber = number;
        }
    }
    return Speak(text);
}

int VoiceEngine::PlayValue(int value, int, int unit)
{
    char16_t text[24];
    if (unit == 3)
        u16snprintf(text, 24, u"%d시입니다", value);
    else
        u16snprintf(text, 24, u"%d", value);
    return Speak(text);
}

int VoiceEngine::Speak(const std::u16string& text)
{
    if (text.empty())
        return 0;
    VoicePlayCallback onStart = nullptr;
    CPowerTTSCE* tts = nullptr;
    {
        std::lock_guard lock(m_lock);
        onStart = m_onStart;
        tts = m_pTts;
    }
    DebugLog(u"{Voice} 음성안내: %s\n", text.c_str());
    if (!tts)
        return 0;
    if (onStart)
        onStart();
    return tts->Speak(text.c_str());
}

int VoiceEngine::SpeakItem(const BYTE* bytes, int count)
{
    if (!bytes || count < 3)
        return 0;
    std::u16string text;
    for (int i = 0; i + 1 < count - 1; i += 2) {
        const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (c == 0)
            break;
        if (c == 0xFEFF && text.empty())
            continue; // the guidance engine's items may start with a byte-order mark
        text += c;
    }
    return Speak(text);
}

// A sequence and its extra part are spoken as one text.
int VoiceEngine::PlayGuideSequence(const BYTE* sequence, int count, const BYTE* extra, int extraCount)
{
    int spoken = SpeakItem(sequence, count);
    if (extra && extraCount > 0)
        spoken |= SpeakItem(extra, extraCount);
    return spoken;
}

int VoiceEngine::IsPlaying()
{
    std::lock_guard lock(m_lock);
    return m_pTts ? m_pTts->IsSpeaking() : 0;
}

int VoiceEngine::IsBusy()
{
    return IsPlaying();
}

int VoiceEngine::CanPlay()
{
    return IsPlaying() ? 0 : 1;
}

// "목적지까지 1시간 15분 남았습니다" (target 3) or "경유지까지 ..." (4), through the speech engine.
int VoiceEngine::PlayRemaining(int, int minutes, int target)
{
    if (minutes <= 0)
        return 0;
    char16_t text[64];
    const char16_t* to = target == 4 ? u"경유지까지" : u"목적지까지";
    if (minutes >= 60)
        u16snprintf(text, 64, u"%s %d시간 %d분 남았습니다", to, minutes / 60, minutes % 60);
    else
        u16snprintf(text, 64, u"%s %d분 남았습니다", to, minutes);
    return Speak(text);
}
