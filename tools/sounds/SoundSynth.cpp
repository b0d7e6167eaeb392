/*
 * Synthesises the sound effects and two music loops from oscillators and seeded noise, and saves
 * them as 16-bit mono WAV files. Render picks a loop or an effect table entry by name; the
 * instrument functions add voices into a Track at given times, and Finish scales the sum to a
 * chosen peak and rounds it. WriteAll runs Render for each listed name and writes what WavBytes
 * makes of the result. Voice amplitudes therefore matter only relative to each other within a
 * sound. The name lists and the table must agree, since an unknown name comes back without
 * samples.
 */
#include "tools/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace pawtrove::sounds {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Some effects filter noise at up to 12000 Hz, more than the 11025 Hz that half this rate could
// carry.
constexpr int kEffectRate = 44100;
// The loops are long and soft; half the rate keeps them small and quick to make.
constexpr int kMusicRate = 22050;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// and 60 about 261.6. Fractional notes work too.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A tiny fixed-seed noise source: the same sequence on every machine.
class NoiseSource {
  public:
    // Zero would stay zero through every shift and xor below, so seed 0 is replaced by 1. From any
    // other state the steps cannot reach zero.
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, which maps to just above -1 up to exactly 1.
        return double(state_) / 2147483647.5 - 1.0;
    }

  private:
    uint32_t state_;
};

// A mono mix bus. A looping track wraps what runs past its end round to the
// beginning, so notes that ring over the loop point carry on seamlessly.
class Track {
  public:
    // The length is rounded to whole samples: 0.08 s at 44100 makes 3528. A wrapping track needs
    // at least one sample, because Add takes the index modulo the length.
    Track(int rate, double seconds, bool wrap)
        : rate_(rate), wrap_(wrap), s_(size_t(std::llround(seconds * rate)), 0.0) {}
    int Rate() const { return rate_; }
    int64_t Size() const { return int64_t(s_.size()); }
    // Used for start times and for durations alike; it rounds to the nearest sample and does no
    // range check, which is left to Add.
    int64_t Index(double t) const { return std::llround(t * rate_); }
    void Add(int64_t i, double v) {
        const int64_t n = Size();
        if (wrap_) {
            i %= n;
            // The remainder of a negative index is negative in C++, so it is lifted back into
            // range: with 100 samples, -1 lands on 99 and 205 on 5.
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            // On an effect's track, whatever rings past the end is dropped, so the instruments
            // need not know how long the track is.
            return;
        }
        s_[size_t(i)] += v;
    }
    double& operator[](int64_t i) { return s_[size_t(i)]; }
    // Adds sample by sample up to the shorter length, with no resampling or wrapping, so both
    // tracks should share a rate.
    void Mix(const Track& other, double gain) {
        for (int64_t i = 0; i < Size() && i < other.Size(); ++i) s_[size_t(i)] += gain * other.s_[size_t(i)];
    }
    std::vector<double>& Samples() { return s_; }

  private:
    int rate_;
    bool wrap_;
    std::vector<double> s_;
};

// A linear rise from 0 to 1 over the attack. A zero or negative attack means full level at once
// and skips the division.
double Ramp(double t, double attack) {
    return attack <= 0 || t >= attack ? 1.0 : t / attack;
}

// A sine by rotation: one multiply-add step a sample instead of a sin() call
// (the loops hold many thousands of note-samples).
class Osc {
  public:
    // c_ and s_ hold the cosine and sine of the current phase, and cw_ and sw_ those of one
    // sample's turn. The frequency is fixed at construction, which is why Glide keeps its own
    // phase instead.
    Osc(double freq, double rate, double phase = 0)
        : c_(std::cos(phase)),
          s_(std::sin(phase)),
          cw_(std::cos(kTwoPi * freq / rate)),
          sw_(std::sin(kTwoPi * freq / rate)) {}
    double Next() {
        const double v = s_;
        // The new cosine waits in a local because the sine on the next line still needs the old
        // one.
        const double c = c_ * cw_ - s_ * sw_;
        s_ = s_ * cw_ + c_ * sw_;
        c_ = c;
        return v;
    }

  private:
    double c_, s_, cw_, sw_;
};

// exp(-t / tau) stepped one sample at a time.
class Decay {
  public:
    // The first value handed out is 1; after tau seconds it has dropped to about 0.37.
    Decay(double tau, double rate) : step_(std::exp(-1.0 / (tau * rate))) {}
    double Next() {
        const double v = value_;
        value_ *= step_;
        return v;
    }

  private:
    double value_ = 1.0;
    double step_;
};

// A soft FM bell: bright at the strike, mellowing as it rings.
void Bell(Track& tr, double t0, double freq, double amp, double decay, double ratio = 3.5,
          double index = 1.2) {
    // Six decay times take the envelope to about 0.0025, quiet enough to stop there. A decay of
    // 0.12 s is drawn for 0.73 s.
    const int64_t start = tr.Index(t0), n = tr.Index(decay * 6.0 + 0.01);
    const double rate = tr.Rate();
    Osc modulator(freq * ratio, rate);
    // The modulation fades 2.5 times faster than the loudness, so the overtones go first and a
    // nearly pure sine is left ringing.
    Decay env(decay, rate), brightness(decay * 0.4, rate);
    const double step = kTwoPi * freq / rate;
    for (int64_t k = 0; k < n; ++k) {
        const double t = k / rate;
        const double mod = index * brightness.Next() * modulator.Next();
        // The carrier calls sin() on an explicit phase, because the modulator shifts that phase at
        // each sample and Osc has no way to take an offset.
        tr.Add(start + k, amp * Ramp(t, 0.002) * env.Next() * std::sin(step * double(k) + mod));
    }
}

// A plucked string: a few harmonics, the higher ones dying first.
void Pluck(Track& tr, double t0, double freq, double amp, double decay, double bright = 0.5) {
    const int64_t start = tr.Index(t0), n = tr.Index(decay * 6.0 + 0.01);
    const double rate = tr.Rate();
    for (int h = 1; h <= 5; ++h) {
        // Harmonics close to half the sample rate would fold back as false tones. At the music
        // rate the limit is 9261 Hz, and since higher harmonics lie further up, the loop can end
        // here.
        if (freq * h > rate * 0.42) break;
        // With bright at 0.5 the five harmonics weigh 1, 0.25, 0.083, 0.031 and 0.0125, so a
        // larger value gives a sharper pluck.
        const double a = amp * std::pow(bright, h - 1) / h;
        Osc osc(freq * h, rate);
        // The second harmonic decays in about 0.62 of the fundamental's time and the fifth in
        // about 0.32.
        Decay env(decay / std::pow(double(h), 0.7), rate);
        for (int64_t k = 0; k < n; ++k)
            tr.Add(start + k, a * Ramp(k / rate, 0.003) * env.Next() * osc.Next());
    }
}

// A wooden bar: the fundamental and the marimba's high, quickly fading partial.
void Marimba(Track& tr, double t0, double freq, double amp, double decay) {
    const int64_t start = tr.Index(t0), n = tr.Index(decay * 6.0 + 0.01);
    const double rate = tr.Rate();
    // The same limit as in Pluck: at the music rate, bars above roughly 2356 Hz lose their partial
    // and sound as a plain sine.
    const bool partial = freq * 3.93 < rate * 0.42;
    Osc low(freq, rate), high(freq * 3.93, rate);
    Decay lowEnv(decay, rate), highEnv(decay * 0.3, rate);
    for (int64_t k = 0; k < n; ++k) {
        double v = low.Next() * lowEnv.Next();
        const double h = high.Next() * highEnv.Next();
        if (partial) v += 0.3 * h;
        tr.Add(start + k, amp * Ramp(k / rate, 0.002) * v);
    }
}

enum class Wave { Sine, Triangle, Soft };

// Triangle folds the phase into a straight rise and fall and scales it to peaks of 1. Soft adds
// weak third and fifth harmonics, which flatten the top to about 0.8 and give a hollower, squarer
// tone.
double Shape(Wave w, double phase) {
    switch (w) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            return (2.0 / kPi) * std::asin(std::sin(phase));
        case Wave::Soft:
            return std::sin(phase) + 0.25 * std::sin(3 * phase) + 0.08 * std::sin(5 * phase);
    }
    return 0;
}

// A tone gliding (exponentially) from f0 to f1, swelling in and fading out.
void Glide(Track& tr, double t0, double dur, double f0, double f1, double amp, Wave wave = Wave::Sine,
           double attack = 0.004, double vibratoHz = 0, double vibratoDepth = 0) {
    const int64_t start = tr.Index(t0), n = tr.Index(dur);
    const double rate = tr.Rate();
    // The ratio applied at each sample, so pitch moves by equal musical steps: 440 to 880 passes
    // 622 Hz halfway, not 660. Both frequencies must be above zero. An empty glide uses 1 as
    // divisor and then draws nothing.
    const double glide = std::pow(f1 / f0, 1.0 / double(n > 0 ? n : 1));
    double phase = 0, base = f0;
    for (int64_t k = 0; k < n; ++k) {
        const double t = k / rate, x = t / dur;
        double f = base;
        base *= glide;
        // Vibrato scales a copy, so base keeps to the glide. A depth of 0.04 swings the pitch 4
        // percent either way.
        if (vibratoHz > 0) f *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while the frequency moves;
        // computing it as f * t would make it jump.
        phase += kTwoPi * f / rate;
        // Index rounds to the nearest sample, so the last one lies at least half a sample before
        // dur and 1 - x stays above zero. A negative base would make pow return NaN.
        const double env = Ramp(t, attack) * std::pow(1.0 - x, 1.5);
        tr.Add(start + k, amp * env * Shape(wave, phase));
    }
}

// Filtered noise: a low-pass and a high-pass of one pole each, with a swell
// and an exponential decay.
void Noise(Track& tr, double t0, double dur, double amp, double lowPassHz, double highPassHz, double attack,
           double tau, uint32_t seed) {
    NoiseSource noise(seed);
    const int64_t start = tr.Index(t0), n = tr.Index(dur);
    const double rate = tr.Rate();
    // How far the filter moves toward its input at each sample: 4000 Hz at 44100 gives about 0.43,
    // and lower corners give smaller, smoother steps.
    const double aLow = 1.0 - std::exp(-kTwoPi * lowPassHz / rate);
    const double aHigh = 1.0 - std::exp(-kTwoPi * highPassHz / rate);
    double low = 0, lowOfLow = 0;
    Decay env(tau, rate);
    for (int64_t k = 0; k < n; ++k) {
        const double t = k / rate;
        low += aLow * (noise.Next() - low);
        lowOfLow += aHigh * (low - lowOfLow);
        // The high-pass is the signal less its own low-passed copy, so the two corners together
        // leave a band between them.
        const double v = highPassHz > 0 ? low - lowOfLow : low;
        // The last 10 ms fade to nothing in a straight line, because the decay alone may leave a
        // step: after 0.1 s with tau 0.04, 8 percent remains. A burst shorter than 10 ms starts
        // already reduced, at 0.6 for one of 6 ms.
        const double tail = std::min(1.0, (dur - t) / 0.01);
        tr.Add(start + k, amp * Ramp(t, attack) * env.Next() * tail * v);
    }
}

// A slow, slightly detuned chord voice for the zoo's calm background.
void Pad(Track& tr, double t0, double dur, double freq, double amp, double attack, double release) {
    // The release comes on top of dur, so the voice sounds for longer than the length asked for.
    const int64_t start = tr.Index(t0), n = tr.Index(dur + release);
    const double rate = tr.Rate();
    // The two side voices sit 0.3 percent above and below, which makes a slow beat against the
    // centre voice. Their different starting phases keep the three from striking in step.
    Osc a(freq, rate), b(freq * 1.003, rate, 1.0), c(freq * 0.997, rate, 2.0), octave(freq * 2, rate);
    for (int64_t k = 0; k < n; ++k) {
        const double t = k / rate;
        double env = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        // The release multiplies the attack curve instead of replacing it, so a pad whose dur is
        // shorter than its attack fades from the level it had reached.
        if (t > dur) env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - dur) / release));
        const double v = a.Next() + 0.5 * b.Next() + 0.5 * c.Next() + 0.12 * octave.Next();
        // The four weights add up to 2.12, so dividing by 2.1 holds the peak close to amp.
        tr.Add(start + k, amp * env * v / 2.1);
    }
}

void Kick(Track& tr, double t0, double amp) {
    Glide(tr, t0, 0.2, 110, 45, amp, Wave::Sine, 0.002);
}

// Scales to the given peak, fades the edges of effects (no clicks) and
// rounds to 16 bits.
std::vector<int16_t> Finish(Track& tr, double peak, bool fadeEdges) {
    std::vector<double>& s = tr.Samples();
    const int64_t n = int64_t(s.size());
    // The loops pass false here: they are joined end to start, and fades would be heard as a dip
    // at each repeat. For effects the fades take 88 samples in and 529 out, or the whole track if
    // that is shorter.
    if (fadeEdges) {
        const int64_t in = std::min<int64_t>(n, tr.Index(0.002)), out = std::min<int64_t>(n, tr.Index(0.012));
        for (int64_t i = 0; i < in; ++i) s[size_t(i)] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(in));
        for (int64_t i = 0; i < out; ++i)
            s[size_t(n - 1 - i)] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(out));
    }
    // Measured after the fades, so that the loudest sample left in the sound is the one that
    // reaches the peak.
    double maxAbs = 0;
    for (double v : s) maxAbs = std::max(maxAbs, std::abs(v));
    // A peak of 0.6 puts the loudest sample at 19660. A silent track gets gain 0 instead of a
    // division by zero.
    const double gain = maxAbs > 0 ? peak * 32767.0 / maxAbs : 0.0;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const long v = std::lround(s[i] * gain);
        out[i] = int16_t(std::clamp<long>(v, -32767, 32767));
    }
    return out;
}

// A feedback echo that wraps round the loop like the track does, so the
// echoes of the last bar sound over the first.
void LoopEcho(Track& tr, double delaySeconds, double feedback, double wet) {
    std::vector<double>& dry = tr.Samples();
    // A delay longer than the track still works, because the read index below is brought back into
    // range for any d.
    const int64_t n = int64_t(dry.size()), d = tr.Index(delaySeconds);
    std::vector<double> echo(dry.size(), 0.0);
    // Two passes: the second starts from the echoes the first left at the
    // end of the loop.
    for (int64_t i = 0; i < 2 * n; ++i) {
        const int64_t j = i % n, from = ((i - d) % n + n) % n;
        // Each repeat is the one before times feedback: at 0.3 the echoes go 1, 0.3, 0.09. In the
        // first pass the opening stretch reads slots that are still zero; in the second it reads
        // the echoes left at the end.
        echo[size_t(j)] = dry[size_t(from)] + feedback * echo[size_t(from)];
    }
    // Added only after both passes, since they read the dry signal throughout and would otherwise
    // echo the echo twice.
    for (int64_t i = 0; i < n; ++i) dry[size_t(i)] += wet * echo[size_t(i)];
}

// In the two loops beat is multiplied by the length of a beat; the fanfare in SuccessMusic uses it
// directly as seconds. length stretches a note's decay and does not cut the note off.
struct Note {
    double beat;
    double length;
    int midi;
};

// --- the effects -----------------------------------------------------------

using EffectFn = std::function<double(Track&)>;  // draws, returns its peak level

// seconds fixes the track size before draw runs, so a longer tail needs a larger value here. The
// level that draw returns goes to Finish as the peak.
struct EffectDef {
    double seconds;
    EffectFn draw;
};

// Built on the first call and kept. The keys are the names that Render looks up and that also
// become the file names, and each has its counterpart in EffectNames.
const std::map<std::string, EffectDef>& Effects() {
    static const std::map<std::string, EffectDef> effects = {
        // Taps: short and soft, so a busy screen never grates.
        {"click",
         {0.08,
          [](Track& t) {
              Bell(t, 0, 1800, 0.6, 0.012, 2.0, 0.5);
              Noise(t, 0, 0.006, 0.3, 4000, 0, 0.0005, 0.003, 11);
              return 0.42;
          }}},
        {"MainClick",
         {0.12,
          [](Track& t) {
              Glide(t, 0, 0.09, 520, 820, 0.8);
              Bell(t, 0.01, 1640, 0.2, 0.03, 2.0, 0.5);
              return 0.5;
          }}},
        {"MainClick_2",
         {0.16,
          [](Track& t) {
              Glide(t, 0, 0.07, 600, 760, 0.8);
              Glide(t, 0.06, 0.08, 800, 1010, 0.7);
              return 0.5;
          }}},
        {"ClickRole",
         {0.26,
          [](Track& t) {
              Glide(t, 0, 0.16, 380, 760, 0.8, Wave::Triangle, 0.006);
              Bell(t, 0.08, 1520, 0.15, 0.05, 2.0, 0.6);
              return 0.55;
          }}},
        {"ClickTree",
         {0.3,
          [](Track& t) {
              Marimba(t, 0, 392, 0.8, 0.07);
              Marimba(t, 0.05, 587, 0.6, 0.06);
              Noise(t, 0, 0.006, 0.2, 2500, 0, 0.0005, 0.003, 12);
              return 0.55;
          }}},
        {"Close",
         {0.18,
          [](Track& t) {
              Glide(t, 0, 0.14, 880, 440, 0.8);
              Noise(t, 0, 0.12, 0.15, 3000, 800, 0.02, 0.05, 13);
              return 0.48;
          }}},
        {"Open",
         {0.18,
          [](Track& t) {
              // Close with the glide turned round: the same octave and the same noise settings,
              // but another seed.
              Glide(t, 0, 0.14, 440, 880, 0.8);
              Noise(t, 0, 0.12, 0.15, 3000, 800, 0.02, 0.05, 14);
              return 0.48;
          }}},
        {"OpenPage",
         {0.35,
          [](Track& t) {
              Noise(t, 0, 0.25, 0.6, 5000, 1200, 0.06, 0.08, 15);
              Pluck(t, 0.05, 784, 0.3, 0.08, 0.4);
              return 0.45;
          }}},
        // Pop-ups play these at volume 2: kept a little lower in the file.
        {"PopOpen",
         {0.35,
          [](Track& t) {
              Glide(t, 0, 0.09, 300, 1100, 0.8);
              Glide(t, 0.07, 0.08, 500, 1500, 0.6);
              Bell(t, 0.1, 1760, 0.2, 0.06, 2.0, 0.6);
              return 0.45;
          }}},
        {"OpenShop",
         {0.8,
          [](Track& t) {
              Bell(t, 0, 1568, 0.6, 0.12);
              Bell(t, 0.09, 2093, 0.6, 0.18);
              Noise(t, 0.05, 0.5, 0.04, 10000, 6000, 0.05, 0.2, 16);
              return 0.45;
          }}},
        // Chests: a lid, then sparkling notes.
        {"OpenBox",
         {1.2,
          [](Track& t) {
              Glide(t, 0, 0.25, 180, 260, 0.4, Wave::Triangle, 0.03);
              const int notes[] = {84, 88, 91, 96};
              // The notes enter at 0.2, 0.27, 0.34 and 0.41 s, as the lid's glide ends, and ring
              // over each other.
              for (int i = 0; i < 4; ++i) Bell(t, 0.2 + 0.07 * i, Midi(notes[i]), 0.45, 0.14, 2.0, 0.8);
              Noise(t, 0.2, 0.8, 0.05, 10000, 5000, 0.1, 0.3, 17);
              return 0.6;
          }}},
        {"BoxRefuse",
         {0.4,
          [](Track& t) {
              Glide(t, 0, 0.13, 330, 300, 0.6, Wave::Soft, 0.01);
              Glide(t, 0.15, 0.2, 262, 236, 0.6, Wave::Soft, 0.01);
              return 0.5;
          }}},
        // Coins: bright chimes; spending falls, earning rises.
        {"CostCoin",
         {0.6,
          [](Track& t) {
              Bell(t, 0, 1319, 0.6, 0.06, 2.0, 1.0);
              Bell(t, 0.07, 1047, 0.6, 0.12, 2.0, 1.0);
              return 0.5;
          }}},
        {"GetCoin",
         {0.75,
          [](Track& t) {
              Bell(t, 0, 988, 0.6, 0.06, 2.0, 1.0);
              Bell(t, 0.075, 1319, 0.7, 0.18, 2.0, 1.0);
              Noise(t, 0.075, 0.4, 0.03, 11000, 7000, 0.02, 0.15, 18);
              return 0.58;
          }}},
        {"HitCoin",
         {0.7,
          [](Track& t) {
              Bell(t, 0, 1760, 0.6, 0.16, 2.76, 1.0);
              Bell(t, 0.03, 2637, 0.25, 0.1, 2.0, 0.8);
              return 0.55;
          }}},
        {"NumberUp",
         {0.12,
          [](Track& t) {
              Glide(t, 0, 0.05, 1200, 1600, 0.6);
              Bell(t, 0.01, 1600, 0.3, 0.025, 2.0, 0.5);
              return 0.4;
          }}},
        // The duel: a chomp and a thump, rounded off so they do not startle.
        {"EatAnimal",
         {0.4,
          [](Track& t) {
              Noise(t, 0, 0.08, 0.6, 1200, 100, 0.002, 0.03, 19);
              // A second seed keeps the two bites from being exact copies.
              Noise(t, 0.12, 0.08, 0.6, 1200, 100, 0.002, 0.03, 20);
              Glide(t, 0.1, 0.22, 260, 110, 0.7, Wave::Sine, 0.01);
              return 0.62;
          }}},
        {"HitEnemy",
         {0.4,
          [](Track& t) {
              Glide(t, 0, 0.25, 170, 55, 1.0, Wave::Sine, 0.002);
              Noise(t, 0, 0.06, 0.5, 3000, 300, 0.001, 0.02, 21);
              Bell(t, 0.01, 660, 0.12, 0.06, 1.5, 0.6);
              return 0.68;
          }}},
        // Pieces appearing: played often, so small and springy.
        {"AnimalOut",
         {0.22,
          [](Track& t) {
              // The 18 Hz vibrato of 4 percent on the rising octave gives the springy wobble.
              Glide(t, 0, 0.18, 300, 600, 0.6, Wave::Triangle, 0.006, 18, 0.04);
              return 0.45;
          }}},
        {"PlantOut",
         {0.3,
          [](Track& t) {
              Noise(t, 0, 0.1, 0.3, 2500, 600, 0.004, 0.04, 22);
              Pluck(t, 0, 523, 0.5, 0.07, 0.5);
              Pluck(t, 0.05, 784, 0.5, 0.07, 0.5);
              return 0.45;
          }}},
        {"HeCheng",
         {1.4,
          [](Track& t) {
              Glide(t, 0, 0.5, 300, 1200, 0.4, Wave::Sine, 0.1);
              Noise(t, 0, 0.55, 0.15, 9000, 3000, 0.4, 0.3, 23);
              // The chord strikes at 0.45 s, just before the glide ends at 0.5 and close to where
              // the noise swell tops out, so the rise seems to land on it.
              for (int n : {84, 88, 91}) Bell(t, 0.45, Midi(n), 0.4, 0.25, 2.0, 0.8);
              return 0.62;
          }}},
        // Results.
        {"Failed",
         {2.0,
          [](Track& t) {
              const int notes[] = {67, 65, 62, 60};
              // Falling notes 0.28 s apart, the last with a longer decay. It would ring until
              // about 2.35 s, but at the track's end at 2.0 it is down to about 1 percent, and
              // Finish fades the rest.
              for (int i = 0; i < 4; ++i) Pluck(t, 0.28 * i, Midi(notes[i]), 0.7, i == 3 ? 0.25 : 0.16, 0.35);
              return 0.55;
          }}},
        {"Win",
         {1.8,
          [](Track& t) {
              const int notes[] = {72, 76, 79, 84};
              // The four notes run upward first, then sound together as bells at 0.45 s.
              for (int i = 0; i < 4; ++i) Pluck(t, 0.1 * i, Midi(notes[i]), 0.6, 0.12, 0.5);
              for (int n : notes) Bell(t, 0.45, Midi(n), 0.3, 0.22, 2.0, 0.6);
              Noise(t, 0.45, 1.0, 0.04, 11000, 6000, 0.05, 0.35, 24);
              return 0.68;
          }}},
        {"SuccessMusic",
         {2.8,
          [](Track& t) {
              const Note fanfare[] = {{0, 0.15, 67},    {0.15, 0.15, 72}, {0.3, 0.15, 76}, {0.45, 0.3, 79},
                                      {0.75, 0.15, 76}, {0.9, 0.15, 79},  {1.05, 1.0, 84}};
              for (const Note& n : fanfare) {
                  // The decay follows the written length: 0.145 s for the short notes and 0.4 s
                  // for the last.
                  Pluck(t, n.beat, Midi(n.midi), 0.5, 0.1 + n.length * 0.3, 0.55);
                  Bell(t, n.beat, Midi(n.midi), 0.2, 0.08 + n.length * 0.2, 2.0, 0.5);
              }
              // The pads enter with the final note and last 0.9 + 0.6 s, to 2.55 s, inside the 2.8
              // s track.
              for (int n : {60, 64, 67, 72}) Pad(t, 1.05, 0.9, Midi(n), 0.15, 0.08, 0.6);
              return 0.68;
          }}},
        {"Gou",
         {0.5,
          [](Track& t) {
              Bell(t, 0, 1047, 0.6, 0.06, 2.0, 0.8);
              Bell(t, 0.08, 1568, 0.6, 0.13, 2.0, 0.8);
              return 0.5;
          }}},
        {"HuDongMusic",
         {0.65,
          [](Track& t) {
              Pluck(t, 0, 659, 0.5, 0.08, 0.5);
              Pluck(t, 0.1, 784, 0.5, 0.08, 0.5);
              Pluck(t, 0.2, 1047, 0.5, 0.1, 0.5);
              Glide(t, 0.3, 0.25, 500, 700, 0.4, Wave::Triangle, 0.01, 12, 0.06);
              return 0.5;
          }}},
        {"KuaiFuWei",
         {0.45,
          [](Track& t) {
              Glide(t, 0, 0.38, 1400, 400, 0.4, Wave::Sine, 0.02, 30, 0.03);
              Noise(t, 0, 0.38, 0.3, 4000, 1000, 0.05, 0.15, 25);
              return 0.48;
          }}},
        {"LandUpdate",
         {1.4,
          [](Track& t) {
              const int notes[] = {72, 76, 79, 84, 88};
              for (int i = 0; i < 5; ++i) Pluck(t, 0.08 * i, Midi(notes[i]), 0.5, 0.15, 0.5);
              Bell(t, 0.42, Midi(91), 0.4, 0.25, 2.0, 0.8);
              Noise(t, 0.3, 0.9, 0.05, 11000, 5000, 0.1, 0.3, 26);
              return 0.62;
          }}},
        {"show",
         {0.8,
          [](Track& t) {
              const int notes[] = {84, 86, 88, 91, 93};
              for (int i = 0; i < 5; ++i) Bell(t, 0.05 * i, Midi(notes[i]), 0.45, 0.1, 2.0, 0.7);
              return 0.5;
          }}},
        {"showstar",
         {1.0,
          [](Track& t) {
              Bell(t, 0, 2093, 0.6, 0.22, 2.0, 1.0);
              Bell(t, 0.02, 3136, 0.25, 0.12, 2.0, 0.6);
              Noise(t, 0, 0.8, 0.04, 12000, 7000, 0.02, 0.3, 27);
              return 0.52;
          }}},
        // Fireworks: a whistle climbs, a soft boom, then crackles fading out.
        {"yanhua",
         {2.3,
          [](Track& t) {
              Glide(t, 0, 0.6, 600, 1800, 0.25, Wave::Sine, 0.1, 7, 0.01);
              // The boom starts 0.02 s after the whistle stops; the 400 Hz low-pass keeps it a
              // dull thud.
              Noise(t, 0.62, 0.9, 1.0, 400, 0, 0.005, 0.22, 28);
              Glide(t, 0.62, 0.5, 90, 40, 0.6, Wave::Sine, 0.003);
              NoiseSource when(29);
              for (int i = 0; i < 40; ++i) {
                  // The random value is moved from -1..1 to 0..1, so crackles fall between 0.8 and
                  // 1.9 s, and fade brings them from full level down to about 0.15. Each round
                  // draws twice from when, first for the time and then for the loudness, so an
                  // added or swapped draw changes the later crackles.
                  const double at = 0.8 + 1.1 * (0.5 + 0.5 * when.Next());
                  const double fade = 1.0 - (at - 0.8) / 1.3;
                  Noise(t, at, 0.008, (0.25 + 0.2 * (0.5 + 0.5 * when.Next())) * fade, 9000, 2000, 0.0005,
                        0.004, uint32_t(100 + i));
              }
              return 0.68;
          }}},
    };
    return effects;
}

// --- the music ---------------------------------------------------------------

// The puzzle's loop: 16 bars in C at 110 beats a minute, marimba chords on
// the off-beats, a plucked bass, a bell melody with a light echo, and a
// soft kick and shaker.
Sound GameBgm() {
    constexpr double kBeat = 60.0 / 110.0;
    constexpr int kBars = 16;
    // 64 beats of 0.545 s, about 34.9 s. The wrap carries the tails of the last bar into the
    // first.
    Track mix(kMusicRate, kBars * 4 * kBeat, true);
    // The melody has its own track so that the echo touches it alone and leaves bass and drums
    // dry.
    Track melody(kMusicRate, kBars * 4 * kBeat, true);
    // Chord roots and their tones (C G Am F | C G F G | Am F C G | F G C C).
    const int roots[kBars] = {48, 43, 45, 41, 48, 43, 41, 43, 45, 41, 48, 43, 41, 43, 48, 48};
    const bool minor[kBars] = {false, false, true,  false, false, false, false, false,
                               true,  false, false, false, false, false, false, false};
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4 * kBeat;
        const int root = roots[bar];
        // Three semitones make a minor third and four a major one: root 45 in a minor bar gives
        // 45, 48, 52. The minor table runs parallel to roots, so the two must be changed together.
        const int third = root + (minor[bar] ? 3 : 4), fifth = root + 7;
        // Bass: root, fifth, and a little octave bounce into the next bar.
        Pluck(mix, at, Midi(root - 12), 0.55, 0.35, 0.4);
        Pluck(mix, at + 2 * kBeat, Midi(fifth - 12), 0.45, 0.3, 0.4);
        Pluck(mix, at + 3.5 * kBeat, Midi(root), 0.3, 0.15, 0.4);
        // Marimba chords on beats 2 and 4, an octave up.
        for (double beat : {1.0, 3.0})
            for (int n : {root + 12, third + 12, fifth + 12})
                Marimba(mix, at + beat * kBeat, Midi(n), 0.13, 0.18);
        // Percussion, kept well back.
        Kick(mix, at, 0.35);
        Kick(mix, at + 2 * kBeat, 0.25);
        // Eight shaker hits a bar, a quarter beat off the half-beat grid: at 0.25, 0.75 and so on
        // to 3.75. The seed differs for each hit of the loop, 1000 to 1127, so no two share their
        // noise.
        for (int e = 0; e < 8; ++e)
            Noise(mix, at + (e + 0.5) * 0.5 * kBeat, 0.04, e % 2 ? 0.06 : 0.04, 9000, 5000, 0.003, 0.012,
                  uint32_t(1000 + bar * 8 + e));
    }
    // Start beats count from the top of the loop, four to a bar, and have to stay below 64 or the
    // note wraps round to the beginning.
    const Note tune[] = {
        // C G Am F
        {0, 1, 76},
        {1, 0.5, 79},
        {1.5, 0.5, 81},
        {2, 1, 79},
        {3, 1, 76},
        {4, 1, 74},
        {5, 1, 79},
        {6, 1.5, 71},
        {7.5, 0.5, 74},
        {8, 1, 72},
        {9, 0.5, 76},
        {9.5, 1, 81},
        {10.5, 0.5, 79},
        {11, 1, 76},
        {12, 1.5, 77},
        {13.5, 0.5, 76},
        {14, 2, 72},
        // C G F G
        {16, 0.5, 76},
        {16.5, 0.5, 79},
        {17, 1, 84},
        {18, 0.5, 83},
        {18.5, 0.5, 81},
        {19, 1, 79},
        {20, 1, 74},
        {21, 0.5, 76},
        {21.5, 0.5, 74},
        {22, 2, 71},
        {24, 1, 81},
        {25, 1, 79},
        {26, 1, 77},
        {27, 1, 76},
        {28, 1, 74},
        {29, 1, 76},
        {30, 2, 74},
        // Am F C G
        {32, 1.5, 84},
        {33.5, 0.5, 83},
        {34, 1, 81},
        {35, 1, 76},
        {36, 1, 77},
        {37, 1, 81},
        {38, 2, 84},
        {40, 1, 79},
        {41, 0.5, 76},
        {41.5, 0.5, 79},
        {42, 1, 84},
        {43, 1, 79},
        {44, 1, 83},
        {45, 1, 81},
        {46, 2, 79},
        // F G C C, leading back to the top
        {48, 1, 81},
        {49, 0.5, 79},
        {49.5, 0.5, 77},
        {50, 1, 76},
        {51, 1, 72},
        {52, 1, 74},
        {53, 1, 79},
        {54, 1, 83},
        {55, 1, 86},
        {56, 2, 84},
        {58, 1, 79},
        {59, 1, 76},
        {60, 2, 72},
        {62, 1, 67},
        {63, 1, 74},
    };
    for (const Note& n : tune) {
        const double at = n.beat * kBeat;
        // A bell and a softer pluck play each note together. A note of length 2 gets a bell decay
        // of 0.36 s.
        Bell(melody, at, Midi(n.midi), 0.32, 0.12 + 0.12 * n.length, 2.0, 0.9);
        Pluck(melody, at, Midi(n.midi), 0.22, 0.15 + 0.1 * n.length, 0.45);
    }
    // The echo comes 0.41 s after the note. It has to run before the melody is mixed in, or it
    // would be lost.
    LoopEcho(melody, 0.75 * kBeat, 0.3, 0.35);
    mix.Mix(melody, 1.0);
    return {"Game_Bgm", kMusicRate, true, Finish(mix, 0.6, false)};
}

// The zoo's loop: 12 bars in F at 80 beats a minute, slow pads, a deep
// soft bass and a sparse music-box melody.
Sound NurturanceBgMusic() {
    constexpr double kBeat = 60.0 / 80.0;
    constexpr int kBars = 12;
    // 48 beats of 0.75 s make a loop of 36 s.
    Track mix(kMusicRate, kBars * 4 * kBeat, true);
    Track melody(kMusicRate, kBars * 4 * kBeat, true);
    // F Am Bb F | Dm Gm C C | F Am Bb C
    const int roots[kBars] = {53, 57, 58, 53, 50, 55, 48, 48, 53, 57, 58, 48};
    const bool minor[kBars] = {false, true,  false, false, true,  true,
                               false, false, false, true,  false, false};
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4 * kBeat;
        const int root = roots[bar];
        const int third = root + (minor[bar] ? 3 : 4), fifth = root + 7;
        // Each pad holds 2.6 s and releases over 1.2, ending 0.8 s into the next 3 s bar while
        // that bar's chord swells in. The chords thus cross-fade, and the last one does so with
        // the first through the wrap.
        for (int n : {root + 12, third + 12, fifth + 12})
            Pad(mix, at, 4 * kBeat - 0.4, Midi(n), 0.12, 0.9, 1.2);
        Pluck(mix, at, Midi(root - 12), 0.5, 0.8, 0.3);
        Pluck(mix, at + 2.5 * kBeat, Midi(fifth - 12), 0.3, 0.6, 0.3);
    }
    const Note tune[] = {
        {0, 2, 81},  {2, 1, 84},  {3, 1, 81},  {4, 2, 79},  {6, 2, 76},  {8, 1, 77},
        {9, 1, 74},  {10, 2, 77}, {12, 3, 81}, {15, 1, 79}, {16, 2, 77}, {18, 1, 81},
        {19, 1, 86}, {20, 2, 86}, {22, 2, 82}, {24, 2, 79}, {26, 1, 76}, {27, 1, 79},
        {28, 4, 84}, {32, 1, 81}, {33, 1, 84}, {34, 2, 86}, {36, 2, 84}, {38, 2, 81},
        {40, 1, 82}, {41, 1, 81}, {42, 2, 77}, {44, 2, 79}, {46, 2, 76},
    };
    // Longer notes ring longer: the four-beat note decays over 0.9 s and a one-beat note over
    // 0.45.
    for (const Note& n : tune)
        Bell(melody, n.beat * kBeat, Midi(n.midi), 0.3, 0.3 + 0.15 * n.length, 2.0, 0.6);
    // The echo follows 1.125 s behind, longer and stronger than in the puzzle's loop, to fill the
    // gaps in the sparse tune.
    LoopEcho(melody, 1.5 * kBeat, 0.35, 0.4);
    mix.Mix(melody, 1.0);
    return {"NurturanceBgMusic", kMusicRate, true, Finish(mix, 0.55, false)};
}

// Lowest byte first, as RIFF files require, whatever the byte order of the machine: 16 becomes 10
// 00 00 00 in hex.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
void PutU16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

}  // namespace

// WriteAll writes just the names in this list and the next. A new effect needs an entry both here
// and in the table in Effects.
const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = {
        "AnimalOut",    "BoxRefuse", "click",      "ClickRole", "ClickTree",   "Close",    "CostCoin",
        "EatAnimal",    "Failed",    "GetCoin",    "Gou",       "HeCheng",     "HitCoin",  "HitEnemy",
        "HuDongMusic",  "KuaiFuWei", "LandUpdate", "MainClick", "MainClick_2", "NumberUp", "Open",
        "OpenBox",      "OpenPage",  "OpenShop",   "PlantOut",  "PopOpen",     "show",     "showstar",
        "SuccessMusic", "Win",       "yanhua"};
    return names;
}

const std::vector<std::string>& MusicNames() {
    static const std::vector<std::string> names = {"Game_Bgm", "NurturanceBgMusic"};
    return names;
}

// Each call synthesises the sound afresh, with the same result each time because the noise seeds
// are fixed.
Sound Render(const std::string& name) {
    if (name == "Game_Bgm") return GameBgm();
    if (name == "NurturanceBgMusic") return NurturanceBgMusic();
    const auto& effects = Effects();
    auto it = effects.find(name);
    // An unknown name is not reported as an error; the caller can tell it by the empty samples.
    if (it == effects.end()) return {name, kEffectRate, false, {}};
    Track track(kEffectRate, it->second.seconds, false);
    // draw has to run before Finish, since it both fills the track and supplies the peak.
    const double peak = it->second.draw(track);
    return {name, kEffectRate, false, Finish(track, peak, true)};
}

std::string WavBytes(const Sound& sound) {
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size counts what follows its own field: the 44 header bytes less 8, plus the data. The
    // click's 3528 samples give 7056 data bytes, 7092 here and a file of 7100.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, uint32_t(sound.sampleRate));
    // Bytes per second, then 2 bytes per sample frame and 16 bits per sample. These must change
    // together if the format does.
    PutU32(out, uint32_t(sound.sampleRate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (int16_t s : sound.samples) PutU16(out, uint16_t(s));
    return out;
}

// Stops at the first failure with the reason in error. Sounds already finished stay on disk; on
// success error is left as it was.
bool WriteAll(const std::string& root, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(root) / "Music";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    std::vector<std::string> names = EffectNames();
    names.insert(names.end(), MusicNames().begin(), MusicNames().end());
    for (const std::string& name : names) {
        const Sound sound = Render(name);
        const fs::path file = dir / (name + ".wav");
        // Written under a temporary name and renamed when complete, so an interrupted run does not
        // leave a half-written file under the final name.
        const fs::path tmp = dir / (name + ".wav.tmp");
        {
            // The inner block closes the stream before the rename, which some systems refuse for
            // an open file.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            const std::string bytes = WavBytes(sound);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            // A failed open or write leaves the stream in a failed state, so this one test after
            // the flush covers all three steps.
            if (!out.flush()) {
                error = "cannot write " + tmp.string();
                return false;
            }
        }
        fs::rename(tmp, file, ec);
        if (ec) {
            error = "cannot rename " + tmp.string() + " to " + file.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace pawtrove::sounds
