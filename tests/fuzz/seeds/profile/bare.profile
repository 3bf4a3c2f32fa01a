[qmth_profile]
[name]
Anna
