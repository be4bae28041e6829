#pragma once

namespace Dalvo {

// What a cascade accepts. A system implements any combination of the hooks below; the cascade
// calls each hook of all its systems in the order they were added.
class IBaseSystem {
public:
    virtual ~IBaseSystem() = default;
};

// Called once, when the cascade initializes.
class IInitializeSystem : public virtual IBaseSystem {
public:
    virtual void Initialize() = 0;
};

// Called on every pass.
class IExecuteSystem : public virtual IBaseSystem {
public:
    virtual void Execute() = 0;
};

// Called on every pass, after every execute system. Not an IBaseSystem of its own: a cleanup
// system is added as one of the other kinds (or IBaseSystem) that also implements this.
class ICleanupSystem {
public:
    virtual ~ICleanupSystem() = default;
    virtual void Execute() = 0;
};

// Called once, when the cascade is deinitialized.
class ITearDownSystem : public virtual IBaseSystem {
public:
    virtual void TearDown() = 0;
};

}  // namespace Dalvo
