/*
 * Logs the device facts when created, then on start prepares the app and moves on to the quote
 * scene. Sign-in is only begun here and not waited for; SplashScreen does the waiting in the next
 * scene.
 */
#include "frontend/startup/SplashAnimation.h"

#include "content/services/Config.h"
#include "framework/Display.h"
#include "framework/GameLog.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/SystemFacts.h"
#include "platform/social/SocialManager.h"

namespace kestal {

std::string SplashAnimation::DeviceLog(const fw::SystemFacts& facts) {
    // The graphics memory size appears twice, on the graphics line and again on the memory line.
    return "Kestal Version: " + facts.appVersion + "\n" + "OS: " + facts.operatingSystem + "\n" +
           "Processor: " + facts.processorType + " Count: " + facts.processorCount + "\n" +
           "Graphics: " + facts.graphicsDeviceId + "/" + facts.graphicsDeviceName + "/" +
           facts.graphicsDeviceVendor + "/" + facts.graphicsDeviceVersion + "/" + facts.graphicsMemorySize +
           " Shader: " + facts.graphicsShaderLevel + "\n" + "Memory: system - " + facts.systemMemorySize +
           " graphics - " + facts.graphicsMemorySize + "\n" + "Texture Size - " + facts.maxTextureSize + "\n";
}

void SplashAnimation::OnCreate() {
    fw::GameLog::Log(DeviceLog(fw::SystemFacts::Read()), fw::MessageLevel::Info, 0);
}

void SplashAnimation::OnStart() {
    fw::Display::SetNeverSleep(true);
    // Called for its effect alone: the first use reads the settings, here before sign-in begins.
    Config::Instance();
    if (SocialManager* social = SocialManager::Instance())
        social->StartConnection();
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::QuoteScene));
}

} // namespace kestal
