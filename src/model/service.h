/*
 * Carries the app's services as one bundle of addresses, so that start-up code passes a single
 * argument instead of twelve. The constructor takes references and stores pointers to them;
 * copying the record copies only the pointers, so both copies lead to the same service objects.
 */
#pragma once

namespace velmora::model {

// Declarations are enough here because the record only stores addresses; code that calls a service
// through it has to include that service's own header.
class IGameConfigService;
class IMorrowViewService;
class IInputService;
class ISaveLoadService;
class ISoundService;
class ILifeCycleService;
class INotificationService;
class IChatService;
class IAvatarService;
class ICardBackService;
class IBluetoothService;
class IProfileService;

// The twelve services of the start-up object, handed once to the service
// registration, which puts each into the Meta context. The record does not own
// them: the scene does.
struct Service {
    // There is no default constructor, so a record can't be built with a service left out.
    Service(IGameConfigService& gameConfigService, IMorrowViewService& morrowViewService,
            IInputService& inputService, ISaveLoadService& saveLoadService,
            ISoundService& soundService, ILifeCycleService& lifeCycleService,
            INotificationService& notificationService, IChatService& chatService,
            IAvatarService& avatarService, ICardBackService& cardBackService,
            IBluetoothService& bluetoothService, IProfileService& profileService)
        : GameConfigService(&gameConfigService),
          MorrowViewService(&morrowViewService),
          InputService(&inputService),
          SaveLoadService(&saveLoadService),
          SoundService(&soundService),
          LifeCycleService(&lifeCycleService),
          NotificationService(&notificationService),
          ChatService(&chatService),
          AvatarService(&avatarService),
          CardBackService(&cardBackService),
          BluetoothService(&bluetoothService),
          ProfileService(&profileService) {}

    // Each pointer is usable only while its service lives, so the services must outlast every use
    // of the record.
    IGameConfigService* GameConfigService;
    IMorrowViewService* MorrowViewService;
    IInputService* InputService;
    ISaveLoadService* SaveLoadService;
    ISoundService* SoundService;
    ILifeCycleService* LifeCycleService;
    INotificationService* NotificationService;
    IChatService* ChatService;
    IAvatarService* AvatarService;
    ICardBackService* CardBackService;
    IBluetoothService* BluetoothService;
    IProfileService* ProfileService;
};

}  // namespace velmora::model
