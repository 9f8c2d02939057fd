// The particle kinds: short-lived pictures that end by themselves within
// seconds (they fade, drop out of the room or reach the end of their path).
// The suspension around the view leaves them running wherever they drift,
// so a leaf carried out of sight still fades and ends instead of hanging
// frozen for ever while the emitters keep making new ones.
#pragma once

namespace bh {

inline constexpr const char* kParticleKinds[] = {
    "oParticle",          "oBlood",
    "oStarsBanderin",     "Obj_ParticleBox",
    "Obj_ParticleSierra", "Obj_Particle_Boss1",
    "Obj_CoinParticle",   "Obj_Particle_DienteLeon",
    "Obj_ParticleDust",   "Obj_LeafParticle",
    "Obj_WaterParticle",  "Obj_RiachueloWaterParticle",
};

}  // namespace bh
