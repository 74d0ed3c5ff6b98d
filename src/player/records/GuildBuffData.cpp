/*
 * Sums one guild's buffs from the lists GuildManager returns; both go through add_TotalBuff, so a
 * kind found in both sources ends as their sum, and a missing list adds nothing.
 */
#include "player/records/GuildBuffData.h"

#include "social/guild/GuildManager.h"

GuildBuffData::GuildBuffData(const GuildData* guild, bool bUseCaptureBuff) {
    if (!guild) return;
    const GuildManager& manager = GuildManager::instance();
    if (bUseCaptureBuff) {
        if (const auto capture = manager.get_CaptureGuildBuff(guild->guildIndex))
            for (const auto& [type, value] : *capture) add_TotalBuff(type, value);
    }
    if (const auto level = manager.get_GuildLevelBuff(guild->Level))
        for (const auto& [type, value] : *level) add_TotalBuff(type, value);
}
