#include "platform/CPowerTTSCE.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/DevicePath.h"
#include "platform/EspeakLibrary.h"
#include "platform/HostFile.h"
#include "platform/SoundOut.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// espeak-ng keeps one synthesiser per process, and it cannot be started again once ended: it is
// started with the library (EspeakLibrary) and kept until the process ends; every instance shares
// it under this lock.
std::mutex g_espeakLock;

struct SynthTarget {
    std::vector<std::int16_t>* samples;
    const std::atomic<bool>* stop;
};

int SynthCallback(short* wav, int count, espeak_EVENT* events)
{
    auto* target = events ? static_cast<SynthTarget*>(events->user_data) : nullptr;
    if (!target)
        return 0;
    if (wav && count > 0)
        target->samples->insert(target->samples->end(), wav, wav + count);
    return *target->stop ? 1 : 0;
}

void WriteLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteWave(const std::string& path, const std::vector<std::int16_t>& samples, int rate)
{
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wave = "RIFF";
    WriteLE(wave, 36 + bytes, 4);
    wave += "WAVEfmt ";
    WriteLE(wave, 16, 4);
    WriteLE(wave, 1, 2);                     // PCM
    WriteLE(wave, 1, 2);                     // mono
    WriteLE(wave, static_cast<std::uint32_t>(rate), 4);
    WriteLE(wave, static_cast<std::uint32_t>(rate * 2), 4);
    WriteLE(wave, 2, 2);
    WriteLE(wave, 16, 2);
    wave += "data";
    WriteLE(wave, bytes, 4);
    for (std::int16_t s : samples)
        WriteLE(wave, static_cast<std::uint16_t>(s), 2);
    // A FIFO or a device under the name is refused, not waited on.
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return;
    for (std::size_t done = 0; done < wave.size();) {
        const ssize_t n = ::write(fd, wave.data() + done, wave.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

CPowerTTSCE::CPowerTTSCE(HWND window, UINT doneMessage) : m_hWnd(window), m_uDoneMessage(doneMessage) {}

CPowerTTSCE::~CPowerTTSCE()
{
    UnLoadEngine();
}

int CPowerTTSCE::LoadEngine(const char* dataFolder, const char* voiceName, int sampleRate, int option)
{
    if (m_bLoaded)
        return TTS_ALREADY_LOADED;
    std::error_code error;
    const std::string folder = ToHostPath(Utf8ToUtf16(dataFolder ? dataFolder : ""));
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return TTS_LOAD_FAILED;
    m_voice = voiceName && voiceName[0] ? voiceName : kPowerTtsVoice;
    const EspeakLibrary* espeak = EspeakLibrary::Get();
    if (!espeak) {
        std::fprintf(stderr, "text to speech: %s\n", EspeakLibrary::Error());
        return TTS_LOAD_FAILED;
    }
    {
        std::lock_guard lock(g_espeakLock);
        espeak->SetSynthCallback(SynthCallback);
        if (espeak->SetVoiceByName(m_voice.c_str()) != EE_OK)
            return TTS_LOAD_FAILED;
        m_nRate = espeak->sampleRate;
    }
    m_audio = SoundOut::Open(m_nRate);
    m_bQuit = false;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        m_audio.reset();
        return TTS_THREAD_FAILED;
    }
    m_bLoaded = true;
    return TTS_OK;
}

void CPowerTTSCE::SetVolume(int volume)
{
    m_nVolume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
}

void CPowerTTSCE::PlaySamples(const std::int16_t* samples, std::size_t count, int rate, const std::atomic<bool>& stop)
{
    SoundOut::Open(rate)->Play(samples, count, stop);
}

void CPowerTTSCE::UnLoadEngine()
{
    if (!m_bLoaded)
        return;
    {
        std::lock_guard lock(m_lock);
        m_bQuit = true;
        m_queue.clear();
    }
    m_bStop = true;
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_audio.reset();
    m_bLoaded = false;
    m_bStop = false;
}

int CPowerTTSCE::Speak(const char16_t* text)
{
    if (!m_bLoaded || !text || !text[0])
        return 0;
    {
        std::lock_guard lock(m_lock);
        m_queue.emplace_back(text);
        m_bBusy = true;
    }
    m_wake.notify_all();
    return 1;
}

void CPowerTTSCE::Stop()
{
    {
        std::lock_guard lock(m_lock);
        m_queue.clear();
    }
    m_bStop = true;
    m_wake.notify_all();
}

int CPowerTTSCE::IsSpeaking()
{
    return m_bBusy ? 1 : 0;
}

void CPowerTTSCE::SetWaveOutputForTest(const std::string& prefix)
{
    std::lock_guard lock(m_lock);
    m_waveOutputPrefix = prefix;
    m_nWaveFiles = 0;
}

void CPowerTTSCE::Run()
{
    for (;;) {
        std::u16string text;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_bQuit || !m_queue.empty(); });
            if (m_bQuit)
                break;
            text = std::move(m_queue.front());
            m_queue.pop_front();
            m_bStop = false;
        }
        SpeakOne(text);
        {
            std::lock_guard lock(m_lock);
            if (m_queue.empty())
                m_bBusy = false;
        }
        PostMessage(m_hWnd, m_uDoneMessage, 0, 0);
    }
    m_bBusy = false;
}

void CPowerTTSCE::SpeakOne(const std::u16string& text)
{
    std::vector<std::int16_t> samples;
    SynthTarget target{&samples, &m_bStop};
    const std::string utf8 = Utf16ToUtf8(text);
    {
        std::lock_guard lock(g_espeakLock);
        // Loaded before this engine could be: LoadEngine found the library.
        const EspeakLibrary* espeak = EspeakLibrary::Get();
        espeak->SetVoiceByName(m_voice.c_str());
        espeak->Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &target);
    }
    if (m_bStop)
        return;
    const int volume = m_nVolume;
    for (std::int16_t& s : samples)
        s = static_cast<std::int16_t>(s * volume / 100);
    Output(samples);
}

void CPowerTTSCE::Output(const std::vector<std::int16_t>& samples)
{
    std::string prefix;
    int index = 0;
    {
        std::lock_guard lock(m_lock);
        prefix = m_waveOutputPrefix;
        index = m_nWaveFiles++;
    }
    if (!prefix.empty()) {
        WriteWave(prefix + std::to_string(index) + ".wav", samples, m_nRate);
        return;
    }
    if (m_audio)
        m_audio->Play(samples.data(), samples.size(), m_bStop);
}
